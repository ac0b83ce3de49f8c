// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry points: a frame with the page's effects, the world size, the population
// history and the program's version record.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "history.h"
#include "history_csv.h"
#include "particle_store.h"
#include "picture_api.h"
#include "random_source.h"
#include "reaction_effects.h"
#include "version_grid_rows.h"

using namespace protarion;

extern "C" const unsigned char protarion_version_data[];
extern "C" const unsigned protarion_version_data_size;

namespace {

// The page's sound player (sections/sound.js, told by worker.js), one sound at a time.
EM_JS(void, PagePlaySound, (const char* name), { Module.playReactionSound(UTF8ToString(name)); });
EM_JS(void, PageStopSounds, (), { Module.stopAllSounds(); });
// What the worker spent asleep, which is no work of its thread.
EM_JS(void, PageSlept, (double ms), { Module.sleptMs += ms; });

class PageEffects final : public ReactionEffects {
 public:
  void PlayReactionSound(std::string_view name) override { PagePlaySound(std::string(name).c_str()); }
  // The picture draws the star itself.
  void DrawReactionStar(double, double, int32_t) override {}
  // Sleeping hands the worker back to the browser, which brings it the page's messages (clicks,
  // the sampling timer) meanwhile. A timer may fire a little early by the worker's clock, so the
  // wait goes on until ms have passed by that clock.
  void Delay(int64_t ms) override {
    const double start = emscripten_get_now();
    double passed = 0;
    while (passed < static_cast<double>(ms)) {
      emscripten_sleep(static_cast<unsigned>(std::max(1.0, static_cast<double>(ms) - passed)));
      passed = emscripten_get_now() - start;
    }
    PageSlept(passed);
  }
  void StopAllSounds() override { PageStopSounds(); }
};

// The page is the program: it has the program's version data, and no shell to name its type.
class PageVersionPlatform final : public version::VersionPlatform {
 public:
  bool QueryTypeName(const std::string&, std::string& typeName) override {
    typeName = "HTML document";
    return true;
  }
  bool IsExecutable(const std::string&) override { return true; }
  uint32_t VersionDataSize(const std::string&) override { return protarion_version_data_size; }
  bool ReadVersionData(const std::string&, std::span<std::byte> buffer) override {
    std::memcpy(buffer.data(), protarion_version_data, std::min<size_t>(buffer.size(), protarion_version_data_size));
    return true;
  }
};

int32_t HistoryAt(const std::vector<int32_t>& history, int32_t k) {
  return k >= 1 && k <= HistoryCount && k < static_cast<int32_t>(history.size()) ? history[k] : 0;
}

}  // namespace

extern "C" {

// Program start: the generator's state as the runner's --seed sets it. Later runs go on from
// where the last one left it, as the desktop's do.
EMSCRIPTEN_KEEPALIVE void protarion_page_reset(uint32_t seed) {
  ResetSimulation();
  RandomSeed = seed;
}

// The start button: seeds n H (500..5000) in the present world and empties the history.
EMSCRIPTEN_KEEPALIVE void protarion_page_start(int32_t n) {
  SeedRun(std::clamp(n, 500, MaxParticles));
  ResetHistory();
}

// One frame on the picture (protarion_picture_prepare), with sounds and pauses. Asynchronous:
// returns to the page at every reaction pause (call it through ccall with async).
EMSCRIPTEN_KEEPALIVE void protarion_page_frame() {
  PageEffects effects;
  MakePictureFrame(effects);
}

// The picture area's size changed; the next frame's walls and new H use it.
EMSCRIPTEN_KEEPALIVE void protarion_set_world(int32_t width, int32_t height) {
  WorldWidth = std::clamp(width, 1, 100000);
  WorldHeight = std::clamp(height, 1, 100000);
}

EMSCRIPTEN_KEEPALIVE void protarion_record_sample() { RecordSample(); }
EMSCRIPTEN_KEEPALIVE int32_t protarion_history_count() { return HistoryCount; }
// The atom count of the last run started: the run a saved history names.
EMSCRIPTEN_KEEPALIVE int32_t protarion_seeded_atoms() { return SeededAtoms; }
EMSCRIPTEN_KEEPALIVE int32_t protarion_history_h(int32_t k) { return HistoryAt(HistoryH, k); }
EMSCRIPTEN_KEEPALIVE int32_t protarion_history_he4(int32_t k) { return HistoryAt(HistoryHe4, k); }

// The history as the desktop saves it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* protarion_history_csv() {
  static std::string csv;
  csv = HistoryCsv();
  return csv.c_str();
}

// One cell of the About panel's grid (column 0: the label, 1: the value), read anew each time
// as the desktop reads its executable; the empty text outside the grid.
EMSCRIPTEN_KEEPALIVE const char* protarion_version_cell(int32_t row, int32_t column) {
  static std::string cell;
  cell.clear();
  if (row < 0 || row >= version::kVersionGridRows || column < 0 || column >= version::kVersionGridColumns)
    return cell.c_str();
  PageVersionPlatform platform;
  version::TFileVersionInfo info;
  version::ReadFileVersionInfo("protarion.html", info, platform);
  const version::VersionGridRow line = version::VersionGridRows(info)[row];
  cell = column == 0 ? line.label : line.value;
  return cell.c_str();
}

}

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim_runner.h"

#include <QString>
#include <algorithm>
#include <cinttypes>
#include <fstream>
#include <memory>
#include <string>

#include "atom_picture.h"
#include "chart_output.h"
#include "frame.h"
#include "glyph_sprites.h"
#include "history.h"
#include "history_csv.h"
#include "output_clash.h"
#include "particle_store.h"
#include "pending_file.h"
#include "png_frames.h"
#include "random_source.h"
#include "reaction_sounds.h"
#include "reaction_effects.h"
#include "series_command.h"
#include "sim_options.h"
#include "state_text.h"
#include "video_encoder.h"

namespace protarion {

namespace {

// Writes each effect as an events row of the frame being made; pauses are not waited for. While
// a video is recorded, the sounds are also kept for it as the window would play them: the file
// found by the window's lookup, else the alert.
class EventWriter final : public ReactionEffects {
 public:
  explicit EventWriter(std::FILE* events) : events_(events) {}
  int64_t run = 0;
  int64_t frame = 0;
  FrameSounds* sounds = nullptr;  // the video's sounds since its last frame, if there is a video

  void PlayReactionSound(std::string_view name) override {
    Row("sound," + std::string(name) + ",,");
    if (sounds == nullptr) return;
    sounds->push_back(CueForSoundFile(ResolveSoundFile(QString::fromUtf8(name.data(), qsizetype(name.size())))));
  }
  void DrawReactionStar(double x, double y, int32_t size) override {
    Row("star," + ExactText(x) + "," + ExactText(y) + "," + std::to_string(size));
  }
  void Delay(int64_t ms) override { Row("delay," + std::to_string(ms) + ",,"); }
  void StopAllSounds() override {
    Row("stopsounds,,,");
    if (sounds != nullptr) sounds->push_back({SoundCue::Kind::Stop, {}});
  }

 private:
  void Row(const std::string& effect) {
    if (events_ == nullptr) return;
    std::fprintf(events_, "%" PRId64 ",%" PRId64 ",%s\n", run, frame, effect.c_str());
  }

  std::FILE* events_;
};

bool OpenOutput(const std::string& path, const char* option, PendingFile& file, std::FILE* err) {
  if (path.empty()) return true;
  std::string why;
  if (file.Open(path, why)) return true;
  std::fprintf(err, "protarion-sim: %s cannot write '%s': %s\n", option, path.c_str(), why.c_str());
  return false;
}

bool CommitOutput(const std::string& path, const char* option, PendingFile& file, std::FILE* err) {
  if (path.empty()) return true;
  std::string why;
  if (file.Commit(why)) return true;
  std::fprintf(err, "protarion-sim: %s cannot write '%s': %s\n", option, path.c_str(), why.c_str());
  return false;
}

// The file's text, if it is no longer than a saved history can be.
bool ReadHistoryFile(const std::string& path, std::string& text, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = "cannot be read";
    return false;
  }
  // In pieces, so that a short file takes little memory and a long one stops at the bound.
  char piece[65536];
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    text.append(piece, static_cast<size_t>(file.gcount()));
    if (text.size() > static_cast<size_t>(MaxHistoryCsvBytes)) {
      why = "is longer than a saved history can be";
      return false;
    }
  }
  if (file.bad()) {
    why = "cannot be read";
    return false;
  }
  return true;
}

// --history: the chart of a saved history, no run.
int ChartSavedHistory(const SimOptions& o, std::FILE* err) {
  std::string text;
  std::string why;
  if (ReadHistoryFile(o.historyPath, text, why) && !LoadHistoryCsv(text, why)) {
    why = "is not a saved history: " + why;
  }
  if (!why.empty()) {
    std::fprintf(err, "protarion-sim: --history '%s' %s\n", o.historyPath.c_str(), why.c_str());
    return 2;
  }
  text = std::string();  // let go before the picture takes its memory
  PendingFile chart;
  ChartPicture chartPicture;
  if (!OpenOutput(o.chartPath, "--chart", chart, err)) return 2;
  if (!chartPicture.Prepare(o.width - 2, o.height - 2, why) ||
      !chartPicture.Write(chart, std::max<int32_t>(o.atoms, 1), why)) {
    std::fprintf(err, "protarion-sim: --chart cannot write '%s': %s\n", o.chartPath.c_str(), why.c_str());
    return 2;
  }
  return CommitOutput(o.chartPath, "--chart", chart, err) ? 0 : 2;
}

}  // namespace

int RunProtarionSim(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const SimCommand command = ParseSimCommand(args);
  switch (command.action) {
    case SimCommand::Action::Error:
      std::fprintf(err, "protarion-sim: %s\n", command.error.c_str());
      return 2;
    case SimCommand::Action::Help:
      std::fputs(SimHelpText().c_str(), out);
      return 0;
    case SimCommand::Action::Version:
      std::fputs("protarion-sim " PROTARION_VERSION "\n", out);
      return 0;
    case SimCommand::Action::Run:
      break;
  }
  const SimOptions& o = command.options;
  SetSpeciesPalette(o.palette);
  SetCalmStars(o.calmStars);
  if (const auto clash = FindOutputClash(o)) {
    std::fprintf(err, "protarion-sim: %s\n", clash->c_str());
    return 2;
  }
  if (o.series) return RunSeriesCommand(o, out, err);
  if (!o.historyPath.empty()) return ChartSavedHistory(o, err);
  PendingFile state;
  PendingFile events;
  PendingFile chart;
  if (!OpenOutput(o.statePath, "--state", state, err) || !OpenOutput(o.eventsPath, "--events", events, err) ||
      !OpenOutput(o.chartPath, "--chart", chart, err)) {
    return 2;
  }

  ResetSimulation();
  WorldWidth = o.width;
  WorldHeight = o.height;
  RandomSeed = o.seed;
  // Every picture is made before the first frame, so that one that cannot be made fails at once.
  // The chart image is the atom area less its bevel.
  ChartPicture chartPicture;
  std::string why;
  if (chart.Stream() != nullptr && !chartPicture.Prepare(o.width - 2, o.height - 2, why)) {
    std::fprintf(err, "protarion-sim: --chart cannot write '%s': %s\n", o.chartPath.c_str(), why.c_str());
    return 2;
  }
  // The atom picture is drawn only for --png and --video.
  std::unique_ptr<AtomPicture> atoms;
  if (!o.pngFolder.empty() || !o.videoPath.empty()) {
    atoms = std::make_unique<AtomPicture>();
    if (!atoms->Prepare(why)) {
      std::fprintf(err, "protarion-sim: %s %s\n", o.pngFolder.empty() ? "--video" : "--png", why.c_str());
      return 2;
    }
  }
  std::unique_ptr<PngFrames> pictures;
  if (!o.pngFolder.empty()) {
    pictures = std::make_unique<PngFrames>(o.pngFolder, o.pictureEvery);
    if (!pictures->Prepare(why)) {
      std::fprintf(err, "protarion-sim: --png %s\n", why.c_str());
      return 2;
    }
  }
  // Opened last, so that no other output's failure leaves a video file behind. It is written as
  // the run goes, under its unfinished name and in whole pieces (VideoFile): a run that fails
  // later keeps a video that plays up to where it ended, one killed leaves its unfinished file
  // playing up to there. Through a link, the file written is the one it leads to, as for the
  // other outputs.
  std::unique_ptr<VideoEncoder> video;
  if (!o.videoPath.empty()) {
    video = std::make_unique<VideoEncoder>();
    if (!video->Open(FileWrittenThrough(o.videoPath), o.width - 2, o.height - 2, o.videoRate, why,
                     EncodingPace::Unhurried)) {
      std::fprintf(err, "protarion-sim: --video cannot write '%s': %s\n", o.videoPath.c_str(), why.c_str());
      return 2;
    }
  }
  int64_t framesMade = 0;
  EventWriter effects(events.Stream());
  // A sound of a frame the video leaves out starts with the next frame it takes.
  FrameSounds videoSounds;
  if (video) effects.sounds = &videoSounds;
  if (events.Stream() != nullptr) std::fputs("run,frame,effect,a,b,c\n", events.Stream());
  std::fputs("run,frame,H,D,He3,He4\n", out);
  for (effects.run = 1; effects.run <= o.runs; ++effects.run) {
    SeedRun(o.atoms);
    ResetHistory();
    for (effects.frame = 1; effects.frame <= o.frames; ++effects.frame) {
      if (atoms) {
        atoms->MakeFrame(effects);
        ++framesMade;
        if (pictures && !pictures->SaveIfDue(framesMade, atoms->Image(), why)) {
          std::fprintf(err, "protarion-sim: --png %s\n", why.c_str());
          return 2;
        }
        if (video && framesMade % o.pictureEvery == 0) {
          if (!video->AddFrame(atoms->Image(), videoSounds, why)) {
            // The end says what the file kept.
            video->Finish(why);
            std::fprintf(err, "protarion-sim: --video cannot write '%s': %s\n", o.videoPath.c_str(), why.c_str());
            return 2;
          }
          videoSounds.clear();
        }
      } else {
        SimulateFrame(effects);
      }
      if (chart.Stream() != nullptr && effects.frame % o.sampleEvery == 0) RecordSample();
      std::fprintf(out, "%" PRId64 ",%" PRId64 ",%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 "\n",
                   effects.run, effects.frame, H.Count, D.Count, He3.Count, He4.Count);
    }
  }
  if (state.Stream() != nullptr) std::fputs(StateCsv().c_str(), state.Stream());
  // The window's y axis reaches the slider, N.
  if (chart.Stream() != nullptr && !chartPicture.Write(chart, std::max<int32_t>(o.atoms, 1), why)) {
    std::fprintf(err, "protarion-sim: --chart cannot write '%s': %s\n", o.chartPath.c_str(), why.c_str());
    return 2;
  }
  if (video && !video->Finish(why)) {
    std::fprintf(err, "protarion-sim: --video cannot write '%s': %s\n", o.videoPath.c_str(), why.c_str());
    return 2;
  }

  if (!CommitOutput(o.statePath, "--state", state, err) ||
      !CommitOutput(o.eventsPath, "--events", events, err) ||
      !CommitOutput(o.chartPath, "--chart", chart, err)) {
    return 2;
  }
  if (pictures) pictures->Keep();
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fputs("protarion-sim: cannot write the standard output\n", err);
    return 1;
  }
  return 0;
}

}  // namespace protarion

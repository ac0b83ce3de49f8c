// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The population chart of the web edition: the desktop's chart core (chart_drawing/) with the
// label glyphs the native build took of the desktop's font, drawn from the module's history
// into pixels that JavaScript reads out of the module's memory:
//   const address = Module._protarion_chart_draw(width, height, yMax, palette, 1);
//   const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, address, 4 * width * height);
// Memory may grow, which replaces HEAPU8's buffer: make the view after every call.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "chart_drawing.h"
#include "history.h"
#include "history_csv.h"
#include "palette_colours.h"

using namespace protarion;

namespace {

std::unique_ptr<uint32_t[]> chartPixels;
uint64_t chartSize = 0;

uint32_t CurveOf(SpeciesPalette palette, Species species) {
  const Rgb c = ColoursOf(palette, species).curve;
  return 0xff000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
}

}  // namespace

extern "C" {

// The chart of the samples recorded so far on width x height pixels (as the window's chart image
// of that size shows it with the slider at yMax), in palette 0 to 3 (as protarion_picture_set_palette),
// in pixel order 0 (the words 0xAARRGGBB) or 1 (the bytes R, G, B, A). Returns the first pixel's
// address, rows without gaps, valid until the next call; 0 for sizes below 1 or above 2^28 pixels,
// another palette or order, or too little memory.
EMSCRIPTEN_KEEPALIVE uint8_t* protarion_chart_draw(int32_t width, int32_t height, int32_t yMax,
                                                   int32_t palette, int32_t order) {
  if (width < 1 || height < 1 || palette < 0 || palette >= static_cast<int32_t>(AllPalettes.size()) ||
      (order != 0 && order != 1))
    return nullptr;
  const uint64_t count = uint64_t(width) * uint64_t(height);
  if (count > (uint64_t{1} << 28)) return nullptr;
  if (count != chartSize) {
    chartPixels.reset(new (std::nothrow) uint32_t[count]);
    chartSize = chartPixels ? count : 0;
    if (!chartPixels) return nullptr;
  }
  static const ChartDrawing words(BuiltPictureData().labels, PixelOrder::ArgbWord);
  static const ChartDrawing bytes(BuiltPictureData().labels, PixelOrder::RgbaBytes);
  // The chart clears all of it first: its cell is the whole image.
  const SpeciesPalette colours = AllPalettes[static_cast<size_t>(palette)];
  const SceneColours scene = SceneColoursOf(colours);
  ChartContent content{HistoryH,  HistoryHe4, HistoryCount, yMax, CurveOf(colours, Species::H), CurveOf(colours, Species::He4),
                       scene.background, scene.ink};
  (order == 0 ? words : bytes).Draw({chartPixels.get(), width, width, height}, content);
  return reinterpret_cast<uint8_t*>(chartPixels.get());
}

// Makes a saved history ("Verlauf speichern") the module's, as protarion-sim --history reads it.
// Returns 1, or 0 (the history unchanged) for a text that is no such history.
EMSCRIPTEN_KEEPALIVE int32_t protarion_chart_load_history(const char* csv) {
  std::string error;
  return LoadHistoryCsv(csv == nullptr ? "" : csv, error) ? 1 : 0;
}
}

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The atom picture of the web edition, drawn by the desktop's drawing core with the sprites and
// stars the native build made.
#include "picture_api.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "atom_drawing.h"
#include "particle_store.h"

namespace protarion {
namespace {

struct Picture {
  std::unique_ptr<uint32_t[]> pixels;
  int32_t width = 0, height = 0;
  PixelView View() const { return {pixels.get(), width, width, height}; }
};

Picture picture;
// One drawing per pixel order, made on first use.
std::optional<AtomDrawing> drawings[2];
PixelOrder order = PixelOrder::ArgbWord;
SpeciesPalette palette = SpeciesPalette::Standard;
bool calmStars = false;

AtomDrawing& DrawingInUse() {
  std::optional<AtomDrawing>& drawing = drawings[static_cast<size_t>(order)];
  if (!drawing) drawing.emplace(BuiltPictureData(), order);
  drawing->SetPalette(palette);
  drawing->SetCalmStars(calmStars);
  return *drawing;
}

}  // namespace

bool MakePictureFrame(ReactionEffects& effects) {
  if (!picture.pixels) return false;
  MakeAtomFrame(picture.View(), DrawingInUse(), effects);
  return true;
}

}  // namespace protarion

using namespace protarion;

extern "C" {

EMSCRIPTEN_KEEPALIVE int32_t protarion_picture_prepare(int32_t pixelOrder) {
  picture = {};
  if (pixelOrder != 0 && pixelOrder != 1) return 0;
  order = pixelOrder == 0 ? PixelOrder::ArgbWord : PixelOrder::RgbaBytes;
  // As in the window and the runner: two pixels narrower and lower than the world, at least 1 x 1.
  const int32_t width = std::max(WorldWidth - 2, 1);
  const int32_t height = std::max(WorldHeight - 2, 1);
  // The module's memory ends at 2 GiB: a picture of more than 1 GiB (a world of 100000 x 100000)
  // is refused before its size could wrap around in 32-bit arithmetic.
  const uint64_t count = uint64_t(width) * uint64_t(height);
  if (count > (uint64_t{1} << 30) / sizeof(uint32_t)) return 0;
  picture.pixels.reset(new (std::nothrow) uint32_t[count]);
  if (!picture.pixels) return 0;
  picture.width = width;
  picture.height = height;
  DrawingInUse().Clear(picture.View(), width, height);
  return 1;
}

EMSCRIPTEN_KEEPALIVE uint8_t* protarion_picture_pixels() { return reinterpret_cast<uint8_t*>(picture.pixels.get()); }

EMSCRIPTEN_KEEPALIVE int32_t protarion_picture_width() { return picture.width; }

EMSCRIPTEN_KEEPALIVE int32_t protarion_picture_height() { return picture.height; }

EMSCRIPTEN_KEEPALIVE int32_t protarion_picture_set_palette(int32_t colours) {
  if (colours < 0 || colours >= static_cast<int32_t>(AllPalettes.size())) return 0;
  palette = AllPalettes[static_cast<size_t>(colours)];
  return 1;
}

EMSCRIPTEN_KEEPALIVE void protarion_picture_set_calm(int32_t calm) { calmStars = calm != 0; }

EMSCRIPTEN_KEEPALIVE int32_t protarion_picture_frame() {
  SilentEffects effects;
  return MakePictureFrame(effects) ? 1 : 0;
}

}

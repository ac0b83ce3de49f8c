// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The atom picture of the web edition: one frame drawn as protarion-sim draws its --png frames,
// into pixels that JavaScript reads straight out of the module's memory.
//
// From JavaScript, after protarion_start_run (core_api.cpp):
//   if (!Module._protarion_picture_prepare(1)) ...;            // 1: bytes R, G, B, A
//   Module._protarion_picture_frame();                          // one frame, silent
//   const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._protarion_picture_pixels(),
//       4 * Module._protarion_picture_width() * Module._protarion_picture_height());
//   context.putImageData(new ImageData(bytes, width, height), 0, 0);
// Memory may grow, which replaces HEAPU8's buffer: make the view again for every frame.
#include <cstdint>

#include "reaction_effects.h"

namespace protarion {

// One frame on the prepared picture: cleared black, the three reaction passes (stars drawn onto
// the picture, and every effect, the star included, passed on to effects: the page's sounds and
// pauses), then every particle moved and drawn. Returns false, doing nothing, without a picture.
bool MakePictureFrame(ReactionEffects& effects);

}  // namespace protarion

extern "C" {

// Makes the picture for the world of the run now started: (WorldWidth - 2) x (WorldHeight - 2)
// pixels, at least 1 x 1, all black, replacing an earlier one. order: 0 for the words
// 0xAARRGGBB (QImage's RGB32, as protarion-sim's frames), 1 for the bytes R, G, B, A (ImageData).
// Returns 1, or 0 when the order is unknown or the memory too small; then there is no picture.
int32_t protarion_picture_prepare(int32_t order);

// The first pixel's address in the module's memory (0 without a picture), rows without gaps.
uint8_t* protarion_picture_pixels();
int32_t protarion_picture_width();
int32_t protarion_picture_height();

// 0: the standard colours, 1: the colour-blind-safe palette, 2: the projector's, 3: the
// projector's colour-blind-safe one (SpeciesPalette). Returns 0 for any other number.
int32_t protarion_picture_set_palette(int32_t palette);

// Nonzero: the stars are drawn calm, in a colour that never flashes.
void protarion_picture_set_calm(int32_t calm);

// MakePictureFrame with effects that do nothing (no sound, no pause). Returns 0 without a picture.
int32_t protarion_picture_frame();

}

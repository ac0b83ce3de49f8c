// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways a 32-bit pixel is laid out in the pictures we draw into. Colours are kept as
// 0xAARRGGBB words and put into a picture's order once, when they are loaded, so drawing never
// converts a pixel.
#include <bit>
#include <cstdint>

namespace protarion {

enum class PixelOrder {
  // The word 0xAARRGGBB, as QImage's RGB32 and ARGB32 hold it (bytes B, G, R, A on little endian).
  ArgbWord,
  // The bytes R, G, B, A, as a browser's ImageData holds them.
  RgbaBytes,
};

// The colour 0xAARRGGBB as a pixel of that order.
constexpr uint32_t InOrder(uint32_t argb, PixelOrder order) {
  if (order == PixelOrder::ArgbWord) return argb;
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
  if constexpr (std::endian::native == std::endian::little) return a << 24 | b << 16 | g << 8 | r;
  return r << 24 | g << 16 | b << 8 | a;
}

}  // namespace protarion

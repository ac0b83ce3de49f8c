// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 256 colours of a GIF recording, made once for its first picture: the 192 colours that
// cover most of it (at 5 bits a channel) and a 4 x 4 x 4 cube for colours it lacks (a star or a
// species that comes later). Each pixel becomes the nearest entry through a table of all 32768
// five-bit colours, so a frame costs one lookup a pixel.
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

namespace protarion {

class GifPalette {
 public:
  explicit GifPalette(const QImage& first);

  // 0xFFRRGGBB, as FFmpeg's PAL8 frames carry them.
  const std::array<uint32_t, 256>& Colours() const { return colours_; }
  // Writes the picture's palette indices, `pitch` bytes a row; the picture is RGB32.
  void Map(const QImage& picture, uint8_t* indices, int pitch) const;

 private:
  std::array<uint32_t, 256> colours_{};
  std::vector<uint8_t> nearest_;  // by 15-bit colour
};

}  // namespace protarion

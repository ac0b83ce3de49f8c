// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the inside of an outline of straight edges without antialiasing, as the desktop's raster
// painter does: the edges in 26.6 fixed point, each crossing the rows whose pixel centres it
// spans, its x stepped row by row in 16.16; from each crossing to the next a row is filled while
// the winding number is not zero. Edges beyond the image's left or right side run along it.
#include <cstdint>
#include <vector>

#include "pixel_sprite.h"

namespace protarion {

struct Fixed {  // a point in 26.6 fixed point
  int64_t x, y;
};

struct FixedEdge {
  Fixed from, to;
};

class ScanConverter {
 public:
  // For rows top .. bottom of an image `width` pixels wide.
  ScanConverter(int32_t top, int32_t bottom, int32_t width);

  void Add(Fixed a, Fixed b);
  // Fills the rows with colour (a pixel of the image's order).
  void Fill(PixelView image, uint32_t colour);

 private:
  // One edge crossing pixel rows top..bottom: its x (16.16, plus half a pixel) at the first row's
  // centre and its step per row.
  struct RowEdge {
    int64_t x, step;
    int32_t top, bottom;
    int winding;
  };

  bool Clip(int64_t& x, int32_t& rowTop, int32_t& rowBottom, int64_t step, int64_t side, int winding);

  int32_t top_, bottom_;
  int64_t right_;
  std::vector<RowEdge> edges_;
};

}  // namespace protarion

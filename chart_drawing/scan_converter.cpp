// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_converter.h"

#include <algorithm>

namespace protarion {
namespace {

// One pixel in 16.16.
constexpr int64_t One = 65536;

}  // namespace

// Both rows are inclusive. The right side is kept as x = width, one past the last pixel, because
// spans exclude their right end.
ScanConverter::ScanConverter(int32_t top, int32_t bottom, int32_t width)
    : top_(top), bottom_(bottom), right_(width * One) {}

void ScanConverter::Add(Fixed a, Fixed b) {
  int winding = 1;
  if (a.y > b.y) {
    std::swap(a, b);
    winding = -1;
  }
  // Row r has its centre at 64r + 32. A centre exactly at the upper end is left out and one at the
  // lower end counts, so edges meeting there cross the row once: 0 to 96 takes rows 0 and 1, and
  // an edge from 96 starts at row 2. Horizontal edges get no row.
  int32_t rowTop = std::max<int64_t>(top_, (a.y + 32) >> 6);
  int32_t rowBottom = std::min<int64_t>(bottom_, (b.y - 32) >> 6);
  if (rowTop > rowBottom) return;
  // 26.6 becomes 16.16 by 1024. With the added half, a shift by 16 rounds to the nearest pixel
  // boundary: 2.25 gives 2, 2.5 gives 3.
  const int64_t ax = One / 2 + a.x * 1024;
  if (a.x == b.x) {
    edges_.push_back({std::clamp<int64_t>(ax, 0, right_), 0, rowTop, rowBottom, winding});
    return;
  }
  const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
  const auto step = static_cast<int64_t>(slope * One);
  int64_t x = ax + ((step * (int64_t{rowTop} * One + One / 2 - a.y * 1024)) >> 16);
  // Clip shortens the row range and moves x in place, so the second call works on what the first
  // left.
  if (Clip(x, rowTop, rowBottom, step, 0, winding)) return;
  if (Clip(x, rowTop, rowBottom, step, right_, winding)) return;
  edges_.push_back({x, step, rowTop, rowBottom, winding});
}

// Row by row, from each crossing to the next while the winding number is not zero.
void ScanConverter::Fill(PixelView image, uint32_t colour) {
  // The active list points into edges_, which must not grow during the pass. Each edge's x is
  // stepped in place, so the stored outline serves for one Fill.
  std::sort(edges_.begin(), edges_.end(), [](const RowEdge& p, const RowEdge& q) { return p.top < q.top; });
  std::vector<RowEdge*> active;
  size_t next = 0;
  if (edges_.empty()) return;
  for (int32_t y = edges_.front().top; y <= bottom_; ++y) {
    for (; next < edges_.size() && edges_[next].top == y; ++next) active.push_back(&edges_[next]);
    // Edges may cross between rows, so the order is renewed for each.
    std::stable_sort(active.begin(), active.end(),
                     [](const RowEdge* p, const RowEdge* q) { return p->x < q->x; });
    int64_t from = 0;
    int winding = 0;
    uint32_t* row = image.bits + int64_t{y} * image.stride;
    for (size_t i = 0; i < active.size();) {
      RowEdge* edge = active[i];
      const int64_t x = edge->x >> 16;
      if (winding != 0) std::fill(row + from, row + x, colour);
      from = x;
      winding += edge->winding;
      // After its last row the edge is erased and i already names the next one.
      if (edge->bottom == y) {
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        edge->x += edge->step;
        ++i;
      }
    }
  }
}

// An edge reaching past the left (or right) side of the image runs along that side instead,
// for the rows where it lies beyond it. Returns whether nothing of the edge is left.
bool ScanConverter::Clip(int64_t& x, int32_t& rowTop, int32_t& rowBottom, int64_t step, int64_t side,
                         int winding) {
  // The flag inverts the comparisons so that the same code serves both sides. Parts beyond a side
  // are kept as vertical edges, since dropping them would upset the winding count.
  const bool right = side == right_;
  if (x == side) {
    if ((step > 0) ^ right) return false;
    edges_.push_back({side, 0, rowTop, rowBottom, winding});
    return true;
  }
  const int64_t last = x + step * (rowBottom - rowTop);
  if (last == side) {
    if ((step < 0) ^ right) return false;
    edges_.push_back({side, 0, rowTop, rowBottom, winding});
    return true;
  }
  if ((last < side) ^ (x < side)) {
    // Rows from the first centre to the crossing, in 16.16.
    const auto rows = static_cast<int64_t>(static_cast<double>(side - x) / (static_cast<double>(step) / One));
    // Starting outside: with x = -2.5 pixels and a step of 1, rows is 2.5, so three rows run along
    // the left side and the edge resumes at x = 0.5 in the fourth.
    if ((x < side) ^ right) {
      const int32_t height = static_cast<int32_t>((rows + 1) >> 16);
      const int32_t middle = rowTop + height;
      edges_.push_back({side, 0, rowTop, middle, winding});
      if (middle == rowBottom) return true;
      x += step * (height + 1);
      rowTop = middle + 1;
    } else {
      // Leaving the image: the edge keeps its rows up to the crossing and the side takes over from
      // the next.
      const int32_t middle = rowTop + static_cast<int32_t>(rows >> 16);
      if (middle != rowBottom) {
        edges_.push_back({side, 0, middle + 1, rowBottom, winding});
        rowBottom = middle;
      }
    }
    return false;
  }
  if ((x < side) ^ right) {
    edges_.push_back({side, 0, rowTop, rowBottom, winding});
    return true;
  }
  return false;
}

}  // namespace protarion

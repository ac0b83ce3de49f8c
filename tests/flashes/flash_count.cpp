// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "flash_count.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace protarion::testing {
namespace {

// Turns each picture into relative luminance and carries the turning points of its pixels, cells
// and overlapping areas from one Add to the next. Add first finds which pixels and cells turned,
// then counts the turned pixels of each area through summed-area tables and hands the result to
// Field::Change. The first picture only sets the starting luminance and lays out the areas, so
// changes can appear from the second on. Summary derives its figures from the fields without
// altering them.
constexpr int FieldWidth = 341, FieldHeight = 256;
constexpr int Cell = 32;
constexpr int Grid = 8;
constexpr double Step = 0.1, DarkerBelow = 0.8;

double LinearOf(int v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::vector<double> LuminanceOf(const QImage& image) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> t{};
    for (int v = 0; v < 256; ++v) t[v] = LinearOf(v);
    return t;
  }();
  // The cast below needs rows of 32-bit QRgb words, whatever format the picture came in.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<double> l(size_t(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      l[size_t(y) * rgb.width() + x] =
          0.2126 * linear[qRed(row[x])] + 0.7152 * linear[qGreen(row[x])] + 0.0722 * linear[qBlue(row[x])];
  }
  return l;
}

// A summed-area table with a first row and column of zeros.
class Summed {
 public:
  template <typename Value>
  Summed(int width, int height, Value value) : width_(width), sums_(size_t(width + 1) * (height + 1), 0) {
    // The sums above and to the left both contain the block above-left, so it is taken off once.
    // Rows and columns must run upwards, as each entry builds on earlier ones.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x + 1, y + 1) = value(x, y) + At(x, y + 1) + At(x + 1, y) - At(x, y);
  }
  double Over(int x, int y, int w, int h) const { return At(x + w, y + h) - At(x, y + h) - At(x + w, y) + At(x, y); }

 private:
  double& At(int x, int y) { return sums_[size_t(y) * (width_ + 1) + x]; }
  double At(int x, int y) const { return sums_[size_t(y) * (width_ + 1) + x]; }
  int width_;
  std::vector<double> sums_;
};

// Where spans start along size, step apart, the last one at the end.
std::vector<int> Starts(int size, int span, int step) {
  std::vector<int> starts;
  // For size 300, span 256 and step 8 this gives 0, 8, ..., 40; 40 + 256 falls short of 300, so 44
  // is added below.
  for (int at = 0; at + span <= size; at += step) starts.push_back(at);
  if (starts.empty() || starts.back() + span < size) starts.push_back(std::max(size - span, 0));
  return starts;
}

}  // namespace

int FlashCount::Turns::Change(double now) {
  const double d = now - turn;
  const int way = d > 0 ? 1 : d < 0 ? -1 : 0;
  if (way != 0 && way == direction) {
    turn = now;  // still on its way: the turning point moves with it
    return 0;
  }
  // The turning point stays put here, so that small steps add up over several frames.
  if (std::abs(d) < Step || std::min(now, turn) >= DarkerBelow) return 0;
  direction = way;
  turn = now;
  return way;
}

void FlashCount::Field::Change(bool up, bool down, int64_t frame, int fps) {
  // An area changes once a frame at most: rising and falling at once, it turns from where it was.
  const int way = up && down ? (direction > 0 ? -1 : 1) : up ? 1 : down ? -1 : 0;
  // A repeated direction is not counted, so the counted changes alternate and two of them make a
  // pair.
  if (way != 0 && way != direction) {
    direction = way;
    ++changes;
    recent.push_back(frame);
  }
  while (!recent.empty() && recent.front() <= frame - fps) recent.pop_front();
  mostRecent = std::max(mostRecent, static_cast<int>(recent.size()));
}

void FlashCount::Start(int width, int height, const std::vector<double>& luminance) {
  width_ = width;
  height_ = height;
  // Rounded up: a width of 400 gives 13 columns, the last only 16 pixels wide.
  columns_ = (width + Cell - 1) / Cell;
  rows_ = (height + Cell - 1) / Cell;
  pixelTurns_.resize(luminance.size());
  for (size_t p = 0; p < luminance.size(); ++p) pixelTurns_[p].turn = luminance[p];
  cellTurns_.resize(size_t(columns_) * rows_);
  const int fw = std::min(FieldWidth, width), fh = std::min(FieldHeight, height);
  for (int y : Starts(height, fh, Grid))
    for (int x : Starts(width, fw, Grid)) area_.push_back({x, y});
  // Both readings watch the same places, but each keeps its own directions and counts.
  pixels_ = area_;
}

void FlashCount::Add(const QImage& frame) {
  const std::vector<double> luminance = LuminanceOf(frame);
  const bool first = frames_ == 0;
  if (first) Start(frame.width(), frame.height(), luminance);
  const Summed light(width_, height_, [&](int x, int y) { return luminance[size_t(y) * width_ + x]; });
  std::vector<int8_t> cellChange(cellTurns_.size());
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) {
      const int x = column * Cell, y = row * Cell;
      const int w = std::min(Cell, width_ - x), h = std::min(Cell, height_ - y);
      const double mean = light.Over(x, y, w, h) / (double(w) * h);
      Turns& cell = cellTurns_[size_t(row) * columns_ + column];
      if (first) {
        cell.turn = mean;
      } else {
        cellChange[size_t(row) * columns_ + column] = static_cast<int8_t>(cell.Change(mean));
      }
    }
  if (!first) {
    std::vector<int8_t> pixelChange(luminance.size());
    for (size_t p = 0; p < luminance.size(); ++p) pixelChange[p] = static_cast<int8_t>(pixelTurns_[p].Change(luminance[p]));
    const auto counted = [&](int way, bool inCell) {
      return Summed(width_, height_, [&, way, inCell](int x, int y) {
        const bool changed = pixelChange[size_t(y) * width_ + x] == way;
        return changed && (!inCell || cellChange[size_t(y / Cell) * columns_ + x / Cell] == way) ? 1.0 : 0.0;
      });
    };
    const int fw = std::min(FieldWidth, width_), fh = std::min(FieldHeight, height_);
    // For a full area this is 21824 pixels, and the comparison is strict: a square of 148 x 148
    // (21904) passes, one of 147 x 147 (21609) does not. In a smaller picture the area and its
    // quarter shrink with it.
    const double quarter = double(fw) * fh / 4;
    for (const bool inCell : {false, true}) {
      const Summed rose = counted(1, inCell), fell = counted(-1, inCell);
      for (Field& field : inCell ? area_ : pixels_)
        field.Change(rose.Over(field.x, field.y, fw, fh) > quarter, fell.Over(field.x, field.y, fw, fh) > quarter,
                     frames_, fps_);
    }
  }
  // Raised last, so that during Add it is the index of the current frame, 0 for the first.
  ++frames_;
}

FlashCount::Figures FlashCount::Summary(const std::vector<Field>& fields) const {
  Figures figures;
  int64_t most = 0;
  for (const Field& field : fields) {
    figures.mostInAnySecond = std::max(figures.mostInAnySecond, field.mostRecent / 2);
    most = std::max(most, field.changes);
  }
  // The time between the first and last frame: 120 frames at 60 a second span 119 / 60 seconds.
  // With fewer than two frames, 1 avoids dividing by zero.
  const double seconds = frames_ > 1 ? (frames_ - 1) / double(fps_) : 1;
  figures.perSecond = double(most / 2) / seconds;
  return figures;
}

}  // namespace protarion::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scan_converter.h"

namespace protarion {
namespace {

// The constant that makes a cubic Bezier curve a close quarter circle.
constexpr double Kappa = 0.5522847498;

struct Point {
  double x, y;
};

// A segment as the stroker keeps it: its two ends, moved and resized the way the toolkit's line
// type does it, in doubles and in the same order of operations, so the outline is the same to
// the last bit.
struct Segment {
  Point a, b;
  double Dx() const { return b.x - a.x; }
  double Dy() const { return b.y - a.y; }
  void Shift(double dx, double dy) {
    a = {a.x + dx, a.y + dy};
    b = {b.x + dx, b.y + dy};
  }
  // Keeps a and the direction; b moves to the given distance.
  void Resize(double length) {
    const double old = std::hypot(Dx(), Dy());
    if (old > 0) b = {a.x + length * (Dx() / old), a.y + length * (Dy() / old)};
  }
  // The segment from a at a right angle to this one (turning from +x towards -y), of length.
  Segment Normal(double length) const {
    Segment n{a, {a.x + Dy(), a.y - Dx()}};
    n.Resize(length);
    return n;
  }
};

// To 26.6 as the toolkit rounds: half away from zero.
int64_t ToFixed(double v) {
  const double scaled = v * 64;
  return scaled >= 0 ? static_cast<int64_t>(scaled + 0.5) : static_cast<int64_t>(scaled - 0.5);
}
Fixed ToFixed(Point p) { return {ToFixed(p.x), ToFixed(p.y)}; }

// The pen's outline as straight edges in 26.6.
class Outline {
 public:
  void MoveTo(Point p) {
    start_ = p;
    last_ = ToFixed(p);
    back2_ = back1_ = p;
  }
  void LineTo(Point p) {
    AddEdge(last_, ToFixed(p));
    last_ = ToFixed(p);
    back2_ = back1_;
    back1_ = p;
  }
  void CubicTo(Point c1, Point c2, Point end) {
    AddCubic(last_, ToFixed(c1), ToFixed(c2), ToFixed(end));
    last_ = ToFixed(end);
    back2_ = c2;
    back1_ = end;
  }
  // Back to the start, unless the outline already ends there as the toolkit compares points:
  // equal to about twelve digits.
  void Close() {
    if (!Near(back1_.x, start_.x) || !Near(back1_.y, start_.y)) AddEdge(last_, ToFixed(start_));
  }
  // The last segment drawn: from the point before the last to the last.
  Segment Back() const { return {back2_, back1_}; }

  // Round cap around focal, from the end of the segment just drawn to next.a.
  void RoundCap(Point focal, const Segment& next, double halfWidth) {
    const Segment previous = Back();
    Segment l1 = previous;
    l1.Shift(l1.Dx(), l1.Dy());
    l1.Resize(Kappa * halfWidth);
    Segment l2{focal, previous.b};
    l2.Shift(-l2.Dy(), l2.Dx());
    l2.Resize(Kappa * halfWidth);
    CubicTo(l1.b, l2.b, l2.a);
    l2 = {l2.a, {l2.a.x - l2.Dx(), l2.a.y - l2.Dy()}};
    l1.Shift(next.a.x - l1.a.x, next.a.y - l1.a.y);
    CubicTo(l2.b, l1.b, l1.a);
  }

  const std::vector<FixedEdge>& Edges() const { return edges_; }

 private:
  void AddEdge(Fixed from, Fixed to) { edges_.push_back({from, to}); }

  // Splits the curve in halves, whole numbers halved towards zero, until each piece is flat to
  // a quarter pixel (or 32 splits deep), and keeps each piece's chord.
  void AddCubic(Fixed p0, Fixed p1, Fixed p2, Fixed p3) {
    constexpr int64_t Flatness = 16;
    constexpr int MaxDepth = 32;
    Fixed stack[4 + 3 * MaxDepth];
    stack[0] = p0, stack[1] = p1, stack[2] = p2, stack[3] = p3;
    int top = 0;
    while (top >= 0) {
      Fixed* b = stack + top;
      const Fixed delta{b[3].x - b[0].x, b[3].y - b[0].y};
      const int64_t l = std::abs(delta.x) + std::abs(delta.y);
      bool flat;
      if (l > 64) {
        const int64_t d2 = std::abs((b[1].x - b[0].x) * delta.y - (b[1].y - b[0].y) * delta.x);
        const int64_t d3 = std::abs((b[2].x - b[0].x) * delta.y - (b[2].y - b[0].y) * delta.x);
        flat = d2 + d3 <= Flatness * l;
      } else {
        flat = std::abs(b[0].x - b[1].x) + std::abs(b[0].y - b[1].y) + std::abs(b[0].x - b[2].x) +
                   std::abs(b[0].y - b[2].y) <=
               Flatness;
      }
      if (flat || top == 3 * MaxDepth) {
        AddEdge(b[0], b[3]);
        top -= 3;
        continue;
      }
      Split(b);
      top += 3;
    }
  }

  // b[0..3] into the halves b[0..3] and b[3..6].
  static void Split(Fixed* b) {
    b[6] = b[3];
    for (int64_t Fixed::*c : {&Fixed::x, &Fixed::y}) {
      const int64_t middle = (b[1].*c + b[2].*c) / 2;
      b[1].*c = (b[0].*c + b[1].*c) / 2;
      b[5].*c = (b[2].*c + b[3].*c) / 2;
      b[2].*c = (b[1].*c + middle) / 2;
      b[4].*c = (b[5].*c + middle) / 2;
      b[3].*c = (b[2].*c + b[4].*c) / 2;
    }
  }

  static bool Near(double p, double q) {
    if (p == 0 || q == 0) return std::abs(p - q) <= 1e-12;
    return std::abs(p - q) * 1e12 <= std::min(std::abs(p), std::abs(q));
  }

  std::vector<FixedEdge> edges_;
  Point start_{};
  Fixed last_{};
  Point back2_{}, back1_{};
};

}  // namespace

void FillWideLine(PixelView image, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                  uint32_t colour) {
  if (x1 == x2 && y1 == y2) return;
  const double halfWidth = width / 2.0;
  const Point p1{static_cast<double>(x1), static_cast<double>(y1)};
  const Point p2{static_cast<double>(x2), static_cast<double>(y2)};
  Outline outline;
  // One side from p1 to p2, the cap around p2, the other side back, the cap around p1.
  Segment forward{p1, p2};
  const Segment n1 = forward.Normal(halfWidth);
  forward.Shift(n1.Dx(), n1.Dy());
  outline.MoveTo(forward.a);
  outline.LineTo(forward.b);
  Segment backward{p2, p1};
  const Segment n2 = backward.Normal(halfWidth);
  backward.Shift(n2.Dx(), n2.Dy());
  outline.RoundCap(p2, backward, halfWidth);
  outline.LineTo(backward.b);
  outline.RoundCap(p1, forward, halfWidth);
  outline.Close();

  int64_t minY = INT64_MAX, maxY = INT64_MIN;
  for (const FixedEdge& e : outline.Edges()) {
    minY = std::min({minY, e.from.y, e.to.y});
    maxY = std::max({maxY, e.from.y, e.to.y});
  }
  const int64_t top = std::max<int64_t>(0, (minY + 32) >> 6);
  const int64_t bottom = std::min<int64_t>(image.height - 1, (maxY - 32) >> 6);
  if (top > bottom || image.width <= 0) return;
  ScanConverter converter(static_cast<int32_t>(top), static_cast<int32_t>(bottom), image.width);
  for (const FixedEdge& e : outline.Edges()) converter.Add(e.from, e.to);
  converter.Fill(image, colour);
}

}  // namespace protarion

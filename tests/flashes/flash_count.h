// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts general flashes in a series of frames by the three-flashes rule of WCAG 2.3.1: a flash
// is a pair of opposing changes of relative luminance of 0.1 or more, the darker side below 0.8,
// over more than a quarter of a 341 x 256 pixel area (10 degrees of view at 1024 x 768).
//
// A pixel changes when its relative luminance has come 0.1 or more from its last turning point
// (so a slow ramp counts once it has come that far); an area of 341 x 256 (watched everywhere on a
// grid of 8 pixels) changes when more than a quarter of its pixels change in the same direction in
// the same frame; two opposing changes of an area make a flash. Two readings are counted side by
// side:
// - pixels: every pixel that changes counts, the strictest reading, in which a crowd of particles
//   moving over one another counts as well, their pixels rising and falling everywhere at once;
// - area: a pixel counts only where the mean of its cell of 32 x 32 pixels (about a degree of view)
//   changes the same way in that frame, so that light that stays the same in the large does not.
// Qt only to read the pixels, for the tests and the measuring tool alike.
#include <QImage>
#include <cstdint>
#include <deque>
#include <vector>

namespace protarion::testing {

class FlashCount {
 public:
  explicit FlashCount(int framesPerSecond) : fps_(framesPerSecond) {}

  // The next frame; every frame must have the first one's size.
  void Add(const QImage& frame);

  struct Figures {
    int mostInAnySecond = 0;  // the most flashes one area had within any second
    double perSecond = 0;     // the flashes of the area with most, over the whole series
  };
  Figures Area() const { return Summary(area_); }
  Figures Pixels() const { return Summary(pixels_); }

 private:
  // Something whose light turns: a pixel, a cell or an area.
  struct Turns {
    double turn = 0;    // the luminance at the last turning point
    int direction = 0;  // +1 rising, -1 falling, 0 not yet moved
    // This frame's change, +1, -1 or 0, from a luminance.
    int Change(double now);
  };
  struct Field {
    int x, y;
    int direction = 0;
    std::deque<int64_t> recent;  // frames of its changes within the last second
    int64_t changes = 0;
    int mostRecent = 0;
    void Change(bool up, bool down, int64_t frame, int fps);
  };
  void Start(int width, int height, const std::vector<double>& luminance);
  Figures Summary(const std::vector<Field>& fields) const;

  int fps_;
  int64_t frames_ = 0;
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<Turns> pixelTurns_, cellTurns_;
  std::vector<Field> area_, pixels_;
};

}  // namespace protarion::testing

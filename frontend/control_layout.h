// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the gauge column's and the control bar's parts go, in pixels, and their font sizes: the
// window's widgets and the web page's styles both take them from here.
#include <array>

namespace protarion {

struct PixelBox {
  int left, top, width, height;
};

inline constexpr int BottomBarHeight = 34;
inline constexpr int RightColumnWidth = 200;

// The gauge column: four bars, a count under each and the species caption under that. Heights and
// tops follow the column's height: the bars leave GaugeFreeBelow pixels under them, the counts
// and captions stand that far above the column's bottom.
struct GaugeColumnLayout {
  int gaugeTop, gaugeWidth, gaugeFreeBelow;
  std::array<int, 4> gaugeLefts;
  std::array<int, 4> countLefts;
  int countWidth, countHeight, countAboveBottom, countFontSize;
  std::array<int, 4> captionLefts;
  int captionWidth, captionHeight, captionAboveBottom, captionFontSize;
  int massNumberLeft, massNumberWidth, massNumberHeight, massNumberAboveBottom, massNumberFontSize;
};

inline constexpr GaugeColumnLayout GaugeColumn{
    .gaugeTop = 8,
    .gaugeWidth = 33,
    .gaugeFreeBelow = 60,
    .gaugeLefts = {16, 64, 112, 160},
    .countLefts = {14, 62, 110, 157},
    .countWidth = 38,
    .countHeight = 24,
    .countAboveBottom = 50,
    .countFontSize = 22,
    .captionLefts = {16, 64, 115, 159},
    .captionWidth = 33,
    .captionHeight = 33,
    .captionAboveBottom = 28,
    .captionFontSize = 25,
    .massNumberLeft = 108,
    .massNumberWidth = 9,
    .massNumberHeight = 24,
    .massNumberAboveBottom = 32,
    .massNumberFontSize = 20,
};

// The control bar, left to right.
struct ControlBarLayout {
  PixelBox exit, pause, start, graph, slider, atomsLabel;
  int atomsLabelFontSize;
};

inline constexpr ControlBarLayout ControlBar{
    .exit = {3, 4, 86, 25},
    .pause = {91, 4, 86, 25},
    .start = {179, 4, 86, 25},
    .graph = {268, 4, 86, 25},
    .slider = {370, 5, 129, 22},
    .atomsLabel = {498, 5, 121, 23},
    .atomsLabelFontSize = 20,
};

}  // namespace protarion

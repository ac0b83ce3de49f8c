// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the panels, gauges and pictures go for a given client area. Kept apart from the widgets
// so that every size, down to an empty client area, can be checked without a window.
#include <QRect>
#include <QSize>

#include "control_layout.h"

namespace protarion {

// The window never gets smaller than this, frame and title bar included.
inline constexpr int MinimumOuterSize = 150;
// The window's size in the layout, frame and title bar included; it opens maximised.
inline constexpr QSize LayoutOuterSize(1024, 807);

struct MainLayout {
  QRect bottomBar;        // Panel_Bttm, full width at the bottom
  QRect rightColumn;      // Panel_Rght, down the right edge above the bottom bar
  QRect picture;          // Panel_Bild, the rest
  QRect images;           // the three images inside the picture area's 1-pixel bevel
  int gaugeHeight = 0;    // the four bars, top fixed at 8
  int countTop = 0;       // Label_H .. Label_He
  int captionTop = 0;     // Label_Wasserstoff .. Label_Helium
  int massNumberTop = 0;  // Label_3
  QSize world;            // WorldWidth x WorldHeight
  QSize bitmap;           // every image's bitmap
};

// The layout for a client area of clientWidth x clientHeight pixels. When the client area is
// too small for the bars and columns, sizes that would become negative are 0 and the world and
// the bitmaps are at least 1 x 1, so a window dragged tiny still has something to draw on.
// Positions may be negative: a column pushed past the left edge is simply cut off.
MainLayout ComputeMainLayout(int clientWidth, int clientHeight);

}  // namespace protarion

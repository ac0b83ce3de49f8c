// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_layout.h"

#include <algorithm>

namespace protarion {

MainLayout ComputeMainLayout(int clientWidth, int clientHeight) {
  const int width = std::max(0, clientWidth);
  const int height = std::max(0, clientHeight);
  const int aboveBar = std::max(0, height - BottomBarHeight);

  MainLayout layout;
  layout.bottomBar = QRect(0, height - BottomBarHeight, width, BottomBarHeight);
  layout.rightColumn = QRect(width - RightColumnWidth, 0, RightColumnWidth, aboveBar);
  layout.picture = QRect(0, 0, std::max(0, width - RightColumnWidth), aboveBar);

  const int column = layout.rightColumn.height();
  layout.gaugeHeight = std::max(0, column - GaugeColumn.gaugeFreeBelow);
  layout.countTop = column - GaugeColumn.countAboveBottom;
  layout.captionTop = column - GaugeColumn.captionAboveBottom;
  layout.massNumberTop = column - GaugeColumn.massNumberAboveBottom;

  const int pictureWidth = layout.picture.width();
  const int pictureHeight = layout.picture.height();
  layout.images = QRect(1, 1, std::max(0, pictureWidth - 2), std::max(0, pictureHeight - 2));
  layout.world = QSize(std::max(1, pictureWidth), std::max(1, pictureHeight));
  // The chart's bitmap is sized from the world and the atom bitmaps from the picture area; with
  // the world clamped to at least 1 both come out the same.
  layout.bitmap = QSize(std::max(1, layout.world.width() - 2), std::max(1, layout.world.height() - 2));
  return layout;
}

}  // namespace protarion

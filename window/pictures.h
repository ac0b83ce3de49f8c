// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's small pictures, all drawn here in code.
#include <QImage>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace protarion {

QPixmap ProgramIcon();  // 64 x 64: red and grey balls on black, like a glimpse of the atom view
// The program icon's drawing at any size and on any painter: the window's icon and the icons
// installed for the desktop (SVG and PNG, made at build time) all come from here.
void DrawProgramIcon(QPainter& p, QRectF area);
QPixmap AboutLogo();     // 60 x 80 portrait: a helium nucleus over a glowing star
QPixmap ExitDoorIcon();  // 16 x 15: an open door with an arrow leaving through it
QPixmap HelpBookIcon();  // 19 x 19: a closed book with a question mark
QPixmap InfoIcon();      // 14 x 14: a blue letter i
// 106 x 106: a snapshot of the atom view inside a red frame, the chart image's picture in the
// layout (start-up paints over it before it is ever seen).
QImage LayoutSnapshot();

}  // namespace protarion

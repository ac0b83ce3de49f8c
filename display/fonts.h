// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's font faces are Windows faces; on Linux each maps to a metric-compatible face
// from Debian's font packages (fonts-liberation, fonts-urw-base35).
#include <QFont>
#include <QString>

namespace protarion {

// The installed face that stands in for a Windows face name ("Arial Narrow", "Courier", ...).
QString LinuxFaceFor(const QString& windowsFace);

// A font of that face whose character height (em height, without internal leading) is pixelHeight.
QFont MakeFont(const QString& windowsFace, int pixelHeight, bool bold);

// Point sizes are converted at 96 dots per inch, rounded as the Windows MulDiv rounds.
int PointsToPixels(int points);

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

namespace protarion {

QString LinuxFaceFor(const QString& windowsFace) {
  if (windowsFace == QLatin1String("Arial Narrow")) return QStringLiteral("Liberation Sans Narrow");
  if (windowsFace == QLatin1String("Courier")) return QStringLiteral("Nimbus Mono PS");
  // "MS Sans Serif", "@Arial Unicode MS" and anything else: a clean sans.
  return QStringLiteral("Liberation Sans");
}

QFont MakeFont(const QString& windowsFace, int pixelHeight, bool bold) {
  QFont font(LinuxFaceFor(windowsFace));
  font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  font.setBold(bold);
  return font;
}

int PointsToPixels(int points) {
  // MulDiv(points, 96, 72): the exact quotient rounded half away from zero.
  const long long scaled = static_cast<long long>(points) * 96;
  const long long half = scaled >= 0 ? 36 : -36;
  return static_cast<int>((scaled + half) / 72);
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for looking at drawn pixels.
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <ostream>

namespace protarion::testing {

// The smallest rectangle holding every pixel that matches, or a null rectangle.
inline QRect BoundingBox(const QImage& image, const std::function<bool(QRgb)>& matches) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (matches(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

inline std::function<bool(QRgb)> IsColour(QRgb colour) {
  return [colour](QRgb pixel) { return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == colour; };
}

// Empty when both RGB32 images hold the same colours, else where they first differ.
inline QString PixelDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if ((rowA[x] & 0xffffff) != (rowB[x] & 0xffffff))
        return QStringLiteral("first difference at (%1, %2): %3 vs %4")
            .arg(x)
            .arg(y)
            .arg(rowA[x] & 0xffffff, 6, 16, QChar('0'))
            .arg(rowB[x] & 0xffffff, 6, 16, QChar('0'));
  }
  return {};
}

}  // namespace protarion::testing

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

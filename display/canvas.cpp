// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cwchar>

#include "fonts.h"

namespace protarion {

Canvas::Canvas(int width, int height)
    : bitmap_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  bitmap_.fill(Qt::white);
}

void Canvas::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == bitmap_.width() && height == bitmap_.height()) return;
  QImage resized(width, height, QImage::Format_RGB32);
  resized.fill(brushColor_);
  QPainter painter(&resized);
  painter.drawImage(0, 0, bitmap_);
  painter.end();
  bitmap_ = std::move(resized);
}

void Canvas::SetBrushColor(QColor color) {
  brushColor_ = color;
  brushStyle_ = BrushStyle::Solid;
}

void Canvas::SetFontName(const QString& windowsFace) { fontName_ = windowsFace; }
void Canvas::SetFontBold(bool bold) { fontBold_ = bold; }
void Canvas::SetFontSize(int points) { fontSize_ = points; }

QFont Canvas::Font() const {
  QFont font = MakeFont(fontName_, PointsToPixels(fontSize_), fontBold_);
  // Named, not left to Qt: for its default Qt drops hinting when the screen is scaled, and the
  // stars and chart labels would then take other shapes than at factor 1. Light hinting is what
  // the desktop's default gives at factor 1.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  QPainter painter(&bitmap_);
  painter.setPen(QPen(penColor_, 0));  // cosmetic: one pixel whatever the width
  if (brushStyle_ == BrushStyle::Solid)
    painter.setBrush(brushColor_);
  else
    painter.setBrush(Qt::NoBrush);
  // Without antialiasing this rectangle paints exactly columns left..right-1, rows top..bottom-1.
  painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  const QRect area(left, top, right - left, bottom - top);
  if (area.contains(bitmap_.rect()) && brushColor_.alpha() == 255) {
    // The frame loop clears its whole image every frame. Qt's painter would hand so large a fill
    // to its worker threads, which then compete with the loop for the processor; the C library's
    // wide fill on one thread is as quick. An opaque fill stores exactly the colour.
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    const auto colour = static_cast<wchar_t>(brushColor_.rgb());
    uchar* const bits = bitmap_.bits();
    const qsizetype stride = bitmap_.bytesPerLine();
    for (int y = 0; y < bitmap_.height(); ++y)
      std::wmemset(reinterpret_cast<wchar_t*>(bits + y * stride), colour, static_cast<size_t>(bitmap_.width()));
    return;
  }
  QPainter painter(&bitmap_);
  painter.fillRect(area, brushColor_);
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  QPainter painter(&bitmap_);
  if (penWidth_ <= 1) {
    painter.setPen(QPen(penColor_, 0));
  } else {
    painter.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  painter.drawLine(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

void Canvas::TextOut(int x, int y, const QString& text) {
  QPainter painter(&bitmap_);
  const QFont font = Font();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  if (brushStyle_ == BrushStyle::Solid)
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brushColor_);
  painter.setPen(fontColor_);
  painter.drawText(x, y + metrics.ascent(), text);
}

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(Font()).horizontalAdvance(text); }

int Canvas::TextHeight(const QString& text) const {
  Q_UNUSED(text);
  return QFontMetrics(Font()).height();
}

}  // namespace protarion

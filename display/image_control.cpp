// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_control.h"

#include <QPainter>
#include <cmath>

namespace protarion {

// Puts a canvas's bitmap on the screen. paintEvent opens a painter for PaintOn, which counts the
// paint and sizes the target, and DrawBitmapForScreen chooses between crisp and interpolated
// scaling. AtomImagePaints sums these counts for the statistics.
void DrawBitmapForScreen(QPainter& painter, QRect target, const QImage& bitmap, qreal devicePixelRatio) {
  const bool fractional = devicePixelRatio != std::floor(devicePixelRatio);
  // Set both ways, because a caller's painter may arrive with the hint already on.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, fractional);
  if (target.size() == bitmap.size()) {
    painter.drawImage(target.topLeft(), bitmap);
  } else {
    painter.drawImage(target, bitmap);
  }
}

ImageControl::ImageControl(int bitmapWidth, int bitmapHeight, QWidget* parent)
    : QWidget(parent), canvas_(bitmapWidth, bitmapHeight) {
  // Tells Qt not to erase the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintOn(painter, size(), devicePixelRatioF());
}

void ImageControl::PaintOn(QPainter& painter, QSize area, qreal devicePixelRatio) {
  ++paintCount_;
  const QImage& bitmap = canvas_.Bitmap();
  QSize target = bitmap.size();
  // A 400x300 bitmap in a 1000x600 area becomes 800x600 when proportional, otherwise 1000x600.
  // Without stretch_, proportional_ has no effect.
  if (stretch_) target = proportional_ ? bitmap.size().scaled(area, Qt::KeepAspectRatio) : area;
  DrawBitmapForScreen(painter, QRect(QPoint(0, 0), target), bitmap, devicePixelRatio);
}

}  // namespace protarion

#include "image_control.h"

#include <QPainter>

namespace protarion {

ImageControl::ImageControl(int bitmapWidth, int bitmapHeight, QWidget* parent)
    : QWidget(parent), canvas_(bitmapWidth, bitmapHeight) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::paintEvent(QPaintEvent*) {
  ++paintCount_;
  QPainter painter(this);
  const QImage& bitmap = canvas_.Bitmap();
  if (!stretch_ || bitmap.size() == size()) {
    painter.drawImage(0, 0, bitmap);
    return;
  }
  QSize target = size();
  if (proportional_) target = bitmap.size().scaled(size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(QPoint(0, 0), target), bitmap);
}

}  // namespace protarion

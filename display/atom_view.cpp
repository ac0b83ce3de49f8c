// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "atom_view.h"

#include <QPainter>

#include "image_control.h"
#include "run_state.h"

namespace protarion {

AtomView::AtomView(QWidget* parent) : QWidget(parent) {
  // The image covers the whole view: Qt paints nothing beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageControl* AtomView::ShownImage() const {
  for (ImageControl* image : {AtomImages[1], AtomImages[0]}) {
    if (image && !image->isHidden()) return image;
  }
  return nullptr;
}

void AtomView::Present() {
  if (!ShownImage()) {
    hide();
    return;
  }
  show();
  update();
}

void AtomView::paintEvent(QPaintEvent*) {
  ImageControl* image = ShownImage();
  if (!image) return;
  QPainter painter(this);
  image->PaintOn(painter, size(), devicePixelRatioF());
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_style.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>
#include <QPen>

namespace protarion {

// A frame of alternate pixels.
void DrawFocusFrame(QPainter& painter, QRect area, QColor colour, int inset) {
  // drawRect's outline covers one pixel more than the width and height, hence the extra 1. For 100
  // x 30 at (0, 0) and inset 4, the frame is 91 x 21 and its pixels run from 4 to 95 across,
  // leaving four free on either side.
  const QRect frame = area.adjusted(inset, inset, -inset - 1, -inset - 1);
  if (frame.width() < 1 || frame.height() < 1) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 makes a line one device pixel thin at any scale.
  QPen pen(colour, 0);
  pen.setDashPattern({1, 1});
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.restore();
}

ControlStyle::ControlStyle(QObject* owner) { setParent(owner); }

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == CE_ProgressBarContents) {
    const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // A range of 0 to 0, Qt's busy indicator, fails the last test and is still drawn.
    if (bar != nullptr && bar->progress <= bar->minimum && bar->maximum > bar->minimum) return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_PushButton && (option->state & State_HasFocus)) {
    DrawFocusFrame(*painter, option->rect, option->palette.color(QPalette::ButtonText));
  }
}

}  // namespace protarion

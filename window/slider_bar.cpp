// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider_bar.h"

#include <QKeyEvent>
#include <QPainter>

#include "control_style.h"

namespace protarion {

// A horizontal scroll bar that turns unmodified Left and Right into its own single steps and,
// while it has the focus, draws a frame over what Qt painted.
SliderBar::SliderBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void SliderBar::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier &&
      (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    // Triggering the step directly bypasses the base class's inverted key handling.
    triggerAction(event->key() == Qt::Key_Right ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
    return;
  }
  QScrollBar::keyPressEvent(event);
}

void SliderBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  DrawFocusFrame(painter, rect(), palette().color(QPalette::ButtonText));
}

}  // namespace protarion

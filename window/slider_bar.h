// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal scroll bar whose Left and Right keys move it left and right. Qt's scroll bars
// invert their key controls so that Up and Page Down behave as in a scrolled view; that also
// turns Left and Right around, which a stand-alone slider must not do. With the keyboard focus it
// shows the buttons' dotted focus frame.
#include <QScrollBar>

namespace protarion {

class SliderBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit SliderBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace protarion

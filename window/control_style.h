// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The style of the window's buttons and gauges: the application's, with two changes.
// - A button with the keyboard focus shows a dotted focus frame inside its edge, as desktop
//   buttons do. Fusion marks the focus only after the focus was moved with the keyboard, so the
//   focus the program gives the exit button at every start would go unseen, and Space or Enter
//   would end the program.
// - An empty gauge shows no fill. Fusion draws a one-pixel line of fill even for the minimum.
#include <QProxyStyle>

namespace protarion {

// How far inside a button's edge its focus frame lies.
inline constexpr int ButtonFocusInset = 4;

// The dotted focus frame that every control taking the focus shows, inset pixels inside area's
// edge, in colour.
void DrawFocusFrame(QPainter& painter, QRect area, QColor colour, int inset = ButtonFocusInset);

class ControlStyle : public QProxyStyle {
 public:
  // The style belongs to its owner (the window): it is deleted with it.
  explicit ControlStyle(QObject* owner);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace protarion

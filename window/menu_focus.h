// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the keyboard with the window's controls around the menu bar.
// - Qt's menu bar keeps the focus after Escape closes one of its menus (opened with its access key
//   or a click): its title stays highlighted, no control shows a focus frame, and Tab does nothing
//   until a second Escape. Here a menu that closes, however it closes, gives the focus back to the
//   control that had it.
// - Alt alone does not take the keyboard to the bar; Alt with a letter opens a menu. While a screen
//   reader listens, Qt hands each key press to the widgets only after the screen reader has seen
//   it, while Alt+D opens its menu at once: the bar then meets Alt's press and release after the
//   menu opened, takes them for Alt alone, closes the menu and keeps the focus, so that Tab and
//   Space go nowhere.
class QMenuBar;

namespace protarion {

void ReturnFocusAfterMenus(QMenuBar* bar);

}  // namespace protarion

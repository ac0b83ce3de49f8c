// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Gives the focus back to the window's controls whenever the menu bar's menus close.
// Qt's menu bar keeps the focus after Escape closes one of its menus (a menu opened with its
// access key or a click): its title stays highlighted and Tab does nothing until a second Escape,
// while no control shows a focus frame. Here a menu that closes, however it closes, leaves the
// bar, and Tab in the bar moves on from the control that had the focus.
class QMenuBar;

namespace protarion {

void ReturnFocusAfterMenus(QMenuBar* bar);

}  // namespace protarion

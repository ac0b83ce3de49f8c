// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that ask a program to end: SIGTERM (a shutdown, the session's end, kill), SIGINT
// (Ctrl+C in the terminal it was started from) and SIGHUP (that terminal closed). Each closes the
// window as its close box does, so every file still being written or recorded is finished first.
// The same signal a second time ends the program at once, for a user who will not wait; another
// of the three joins the way out already waiting, as a second close does.
class QWidget;

namespace protarion {

// From now on the signals close `window`; a later call moves them to another window.
void CloseOnStopSignals(QWidget* window);

}  // namespace protarion

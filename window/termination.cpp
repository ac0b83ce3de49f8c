// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QCoreApplication>

namespace protarion {

bool TerminationRequested = false;

void RequestTermination() {
  TerminationRequested = true;
  // exit() marks every running event loop of this thread to end, the application's one among
  // them, even when called from inside processEvents(). quit() is not used: it goes through a
  // quit event that first tries to close every window, which would run FormClose from the exit
  // button, and it does nothing at all while no event loop runs.
  QCoreApplication::exit(0);
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands the ticks of a repeating timer to their handler through posted calls.
//
// Qt sends a timer no further event while the handler of its last one is still running. The
// sampling tick serves messages, so a run started from inside a tick runs inside that handler and
// would never see another tick. A posted call carries no such hold: the timer's own event only
// posts the call and returns, and ticks keep coming at any depth of nesting.
#include <QObject>
#include <functional>

class QTimer;

namespace protarion {

class TickRelay : public QObject {
 public:
  // The relay belongs to the timer and calls handler once for each tick it passes on.
  TickRelay(QTimer* timer, std::function<void()> handler);

 private:
  void Post();

  std::function<void()> handler_;
  // A tick is posted and not yet handled. Further ticks are dropped meanwhile, so ticks that fall
  // due while the thread is busy are not stored up.
  bool posted_ = false;
};

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tick_relay.h"

#include <QTimer>

namespace protarion {

TickRelay::TickRelay(QTimer* timer, std::function<void()> handler)
    : QObject(timer), handler_(std::move(handler)) {
  connect(timer, &QTimer::timeout, this, &TickRelay::Post);
}

void TickRelay::Post() {
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared first: the handler serves messages, and a tick during it is a new one.
        posted_ = false;
        handler_();
      },
      Qt::QueuedConnection);
}

}  // namespace protarion

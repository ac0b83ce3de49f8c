// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_state.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace protarion {

bool StopRequested = false;
bool Paused = false;
uint8_t DrawImageIndex = 0;
std::array<ImageControl*, 2> AtomImages{nullptr, nullptr};
uint64_t FramesMade = 0;

void ServeMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

namespace {

class EventLoopWait final : public MessageWait {
 public:
  Instant Now() const override { return std::chrono::steady_clock::now(); }

  void ServeMessagesUntil(Instant deadline) override {
    if (deadline == Instant::max()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      return;
    }
    // Rounded up, so that the wake-up does not come before the deadline.
    const int64_t remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Now()).count();
    if (remaining <= 0) {
      ServeMessages();
      return;
    }
    // Its firing is a message too: it ends the sleep at the deadline if nothing else does.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.start(static_cast<int>(std::min<int64_t>(remaining, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
};

}  // namespace

MessageWait& WindowMessages() {
  static EventLoopWait wait;
  return wait;
}

}  // namespace protarion

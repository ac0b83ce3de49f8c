#include "delay.h"

#include <chrono>

namespace protarion {

// Busy wait on purpose: the window keeps being served the whole time, and nothing sleeps.
void Delay(int64_t ms, const std::function<void()>& serveMessages) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (true) {
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (elapsed >= ms) return;
    if (serveMessages) serveMessages();
  }
}

}  // namespace protarion

#pragma once
#include <cstdint>
#include <functional>

namespace protarion {

// Waits until ms milliseconds have passed on a monotonic clock, calling serveMessages between
// the tests. The first test comes before any serving, so Delay(0) serves nothing.
void Delay(int64_t ms, const std::function<void()>& serveMessages);

}  // namespace protarion

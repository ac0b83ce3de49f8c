#include "frame_pacing.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace protarion {

FramePacing Pacing;

FrameInterval IntervalOf(const FramePacing& pacing, double refreshRate) {
  if (pacing.unlimited) return FrameInterval::zero();
  double rate = pacing.rate;
  if (!(rate > 0)) rate = refreshRate > 0 && std::isfinite(refreshRate) ? refreshRate : FallbackRefreshRate;
  return std::chrono::duration_cast<FrameInterval>(std::chrono::duration<double>(1.0 / rate));
}

void FrameSchedule::FrameStarting(Instant now, FrameInterval interval) {
  const Instant due = NextDue(interval);
  due_ = !started_ || now - due >= interval / 2 ? now : due;
  started_ = true;
}

FramePacing PacingFromVariable(const char* value, std::ostream& errors) {
  if (value == nullptr || *value == '\0') return {};
  if (std::strcmp(value, "max") == 0) return {.unlimited = true};
  double rate = 0;
  const char* end = value + std::strlen(value);
  const auto [stop, failure] = std::from_chars(value, end, rate);
  if (failure == std::errc() && stop == end && rate >= MinFrameRate && rate <= MaxFrameRate) {
    return {.rate = rate};
  }
  errors << "protarion: PROTARION_FRAME_RATE=\"" << value
         << "\" is neither max nor a number of frames per second from " << MinFrameRate << " to "
         << MaxFrameRate << "; pacing to the screen's refresh rate\n";
  return {};
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_video.h"

#include "video_encoder.h"
#include "video_format.h"

namespace protarion {

// Chooses the sink by the name's suffix and opens it before returning it: .mp4 and .webm get a
// DeferredVideo, .gif a VideoEncoder fed directly.
std::unique_ptr<VideoSink> OpenWindowVideo(const std::string& path, int width, int height, int rate,
                                           DeferredVideo::Progress progress, std::string& error) {
  const std::optional<VideoFormat> format = VideoFormatOf(path);
  if (!format) {
    error = UnknownVideoSuffixReason;
    return nullptr;
  }
  if (WindowEncodingOf(*format) == VideoEncoding::AfterRecording) {
    auto deferred = std::make_unique<DeferredVideo>(std::move(progress));
    if (!deferred->Open(path, width, height, rate, error)) return nullptr;
    return deferred;
  }
  // On this path progress goes unused, and Open runs with its default pace, KeepUp.
  auto live = std::make_unique<VideoEncoder>();
  if (!live->Open(path, width, height, rate, error)) return nullptr;
  return live;
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_video.h"

#include <algorithm>

#include "recording_room.h"
#include "video_encoder.h"
#include "video_format.h"
#include "video_names.h"

namespace protarion {
namespace {

// A GIF of a run at n = 3000 grew by 8.6 MB a second of recording at 1198 x 898: about 8 bytes
// a pixel.
constexpr long long GifBytesPerPixelSecond = 8;

// A video encoded as the frames come, on the disk's terms (RecordingRoom): before each frame, the
// disk must have room for twice the largest frame so far.
class LiveWindowVideo final : public VideoSink {
 public:
  bool Open(const std::string& path, int width, int height, int rate, std::string& error) {
    folder_ = FolderOf(path);
    const std::string refusal = StartRefusal(folder_, GifBytesPerPixelSecond * width * height * 60);
    if (!refusal.empty()) {
      error = refusal;
      return false;
    }
    return encoder_.Open(path, width, height, rate, error);
  }
  bool AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) override {
    std::string refusal = FileSizeRefusal(encoder_.BytesCommitted() + 2 * largestFrame_);
    if (refusal.empty()) refusal = RoomRefusal(folder_, 2 * largestFrame_);
    if (!refusal.empty()) {
      error = refusal;
      outOfRoom_ = true;
      return false;
    }
    const long long before = encoder_.BytesCommitted();
    if (!encoder_.AddFrame(picture, sounds, error)) return false;
    largestFrame_ = std::max(largestFrame_, encoder_.BytesCommitted() - before);
    return true;
  }
  bool Finish(std::string& error) override { return encoder_.Finish(error); }
  bool RanOutOfRoom() const override { return outOfRoom_; }

 private:
  VideoEncoder encoder_;
  std::string folder_;
  long long largestFrame_ = 0;
  bool outOfRoom_ = false;
};

}  // namespace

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
  auto live = std::make_unique<LiveWindowVideo>();
  if (!live->Open(path, width, height, rate, error)) return nullptr;
  return live;
}

}  // namespace protarion

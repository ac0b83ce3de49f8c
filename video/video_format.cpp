// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_format.h"

#include <algorithm>
#include <cctype>

namespace protarion {

// Turns a file name into a video format and holds what differs between the formats: the frame
// rate, when the encoding is done, the longest side and the text that refuses a size. The
// functions keep no state.
std::optional<VideoFormat> VideoFormatOf(const std::string& path) {
  // Looking for the slash as well keeps a dot in a folder's name from counting: "a.mp4/clip" stops
  // at the slash and gives no format.
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return std::nullopt;
  std::string suffix = path.substr(dot + 1);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
  if (suffix == "mp4") return VideoFormat::Mp4;
  if (suffix == "webm") return VideoFormat::WebM;
  if (suffix == "gif") return VideoFormat::Gif;
  return std::nullopt;
}

int VideoRateFor(VideoFormat format, int asked) {
  return format == VideoFormat::Gif ? std::min(asked, MaxGifRate) : asked;
}

VideoEncoding WindowEncodingOf(VideoFormat format) {
  return format == VideoFormat::Gif ? VideoEncoding::Live : VideoEncoding::AfterRecording;
}

int MaxVideoSide(VideoFormat format) { return format == VideoFormat::Gif ? 65535 : 16384; }

// The padded sides are compared, but the message names the size asked for: for .mp4, 16383 pads to
// 16384 and passes, while 16385 pads to 16386 and is refused.
std::string VideoSizeRefusal(VideoFormat format, int width, int height) {
  const int most = MaxVideoSide(format);
  // The 4:2:0 formats pad an odd side by one.
  const auto padded = [format](int side) { return format == VideoFormat::Gif ? side : (side + 1) & ~1; };
  if (padded(width) <= most && padded(height) <= most) return {};
  const char* kind = format == VideoFormat::Mp4 ? "an .mp4" : format == VideoFormat::WebM ? "a .webm" : "a .gif";
  return "the picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large for " +
         kind + ", which takes at most " + std::to_string(most) + " pixels a side";
}

std::string UnknownVideoSuffixMessage(const std::string& path) {
  return "cannot write '" + path + "': " + UnknownVideoSuffixReason;
}

}  // namespace protarion

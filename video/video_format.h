// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of video file a recording can be, chosen by the file name's suffix.
#include <optional>
#include <string>

namespace protarion {

// .mp4: H.264 (yuv420p) in fragmented MP4; .webm: VP9 (yuv420p), from the window VP8; .gif: 256
// colours made for the first picture.
enum class VideoFormat { Mp4, WebM, Gif };

// The format for a file name's suffix (any letter case); nothing for any other suffix.
std::optional<VideoFormat> VideoFormatOf(const std::string& path);

// GIF times its frames in hundredths of a second, and browsers slow down delays under two
// hundredths, so a GIF takes at most 50 frames a second.
constexpr int MaxGifRate = 50;
constexpr int DefaultVideoRate = 60;

// When a file's codec does its work: as the frames come, or from frames kept losslessly meanwhile
// (FrameStash), beside the recording on one processor and on all of them once it ends.
enum class VideoEncoding { Live, AfterRecording };

// How a recording from the window is encoded. Neither VP8 nor an H.264 setting that makes the
// MP4 a third smaller than "ultrafast" at the same luma quality keeps the window's 40-odd frames
// a second on two cores beside the animation (video_encoder.cpp), so both are kept and encoded
// as the processors allow. GIF keeps up.
VideoEncoding WindowEncodingOf(VideoFormat format);

// How long the codec may take over a frame. KeepUp: as the frames come from the window, on two
// cores shared with the animation; Finishing: the frames of a recording, beside it and then on
// every processor; Unhurried: the runner, which keeps no pace, so its files are the
// smallest at the same quality.
enum class EncodingPace { KeepUp, Finishing, Unhurried };

// The largest width and height a format's codec takes: libx264 and libvpx take up to 16384
// pixels a side, a GIF's sizes are 16-bit numbers.
int MaxVideoSide(VideoFormat format);
// Why a width x height picture cannot be recorded in the format (the padded size counts), or
// empty when it can.
std::string VideoSizeRefusal(VideoFormat format, int width, int height);

// The rate a recording at `asked` frames a second gets in this format.
int VideoRateFor(VideoFormat format, int asked);

// Why a name with none of the three suffixes cannot be a video, and the one-line complaint.
inline constexpr const char* UnknownVideoSuffixReason = "the name must end in .mp4, .webm or .gif";
std::string UnknownVideoSuffixMessage(const std::string& path);

}  // namespace protarion

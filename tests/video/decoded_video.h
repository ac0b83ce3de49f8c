// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video file read back with FFmpeg's own demuxers and decoders, every frame as an RGB32 picture.
#include <QImage>
#include <string>
#include <vector>

namespace protarion::testing {

struct DecodedVideo {
  bool opened = false;     // the file could be opened and its stream decoded
  std::string codec;       // FFmpeg's name of the stream's codec
  double seconds = 0;      // from the first frame's start to the last one's end
  std::vector<QImage> frames;
};

DecodedVideo DecodeVideo(const std::string& path);

// Peak signal-to-noise ratio in decibels of the brightness (BT.601 luma) over the first picture's
// area. The 4:2:0 formats keep colour at half the resolution: that alone costs a crowded frame of
// pictograms a few pixels wide about 20 dB over the RGB channels, while brightness keeps every
// pixel, so the codec's own loss shows in the luma.
double LumaPsnr(const QImage& source, const QImage& decoded);

}  // namespace protarion::testing

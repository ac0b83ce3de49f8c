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
  double start = 0;        // when the first frame shows, in seconds
  double seconds = 0;      // from the first frame's start to the last one's end
  std::vector<QImage> frames;
  // The luma planes as decoded (Grayscale8), for the 4:2:0 formats; empty for a GIF.
  std::vector<QImage> lumas;
  // The audio track, if there is one: its codec and its first channel from its start, -1 to 1.
  std::string soundCodec;
  int soundRate = 0;
  double soundStart = 0;  // seconds
  double soundEnd = 0;    // where the container says the last packet ends
  std::vector<float> sound;
  // What FFmpeg said at its error level while reading the file, as `ffmpeg -v error -i FILE -f
  // null -` prints it: nothing for a file that decodes cleanly.
  std::vector<std::string> errors;
};

DecodedVideo DecodeVideo(const std::string& path);

// Peak signal-to-noise ratio in decibels of the brightness (BT.601 luma) over the first picture's
// area. The 4:2:0 formats keep colour at half the resolution: that alone costs a crowded frame of
// pictograms a few pixels wide about 20 dB over the RGB channels, while brightness keeps every
// pixel, so the codec's own loss shows in the luma.
double LumaPsnr(const QImage& source, const QImage& decoded);

// The same on the codec's own terms: the source's luma plane as the encoder's conversion makes it
// (BT.601, limited range) against the decoded plane, so that no colour enters through a
// conversion back to RGB. What codec settings are compared by.
double LumaPlanePsnr(const QImage& source, const QImage& decodedLuma);

}  // namespace protarion::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One video file being written, frame by frame, on the caller's thread. Every frame lasts 1/rate
// of a second. Odd sizes are padded for the 4:2:0 formats (.mp4, .webm) with one black column on
// the right or row at the bottom; a GIF keeps the size. A picture of another size than the first
// is scaled to it. Any failure is said in one line, the reason without the file's name, and
// leaves the encoder refusing further frames; Finish then closes what was written so it plays.
#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "video_format.h"
#include "video_recorder.h"

namespace protarion {

class VideoEncoder final : public VideoSink {
 public:
  // Encoding after recording: called on Finish's thread after each stashed frame is encoded.
  using FinishingProgress = std::function<void(int encoded, int stashed)>;

  VideoEncoder();
  ~VideoEncoder();  // finishes the file if Finish was not called
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Creates the file for width x height pictures. A name with an unknown suffix or a file that
  // cannot be created fails here, with nothing left on the disk. AfterRecording keeps the frames
  // losslessly (converted, in a nameless file in the same folder) and encodes them in Finish.
  bool Open(const std::string& path, int width, int height, int rate, std::string& error,
            VideoEncoding encoding = VideoEncoding::Live, FinishingProgress progress = {});
  bool AddFrame(const QImage& picture, std::string& error) override;
  // Encodes the stashed frames, if any, sends what the codec still holds and writes the file's end
  // (index, duration); then closes it.
  bool Finish(std::string& error) override;

  int FramesWritten() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video whose codec is too slow to take the window's frames as they come: each picture is
// converted as for the codec and kept losslessly (FrameStash), its sounds in memory, and a thread
// of its own encodes the kept frames meanwhile, in order, on one processor (EncodingCores);
// Finish lets it use them all and waits until it has caught up. The file is the one a live
// encoding would make, written under its unfinished name until then (VideoFile).
// The kept frames and the video never take the disk below its reserve (RecordingRoom): before
// each frame is kept, the disk must have room for it and for what the frames not yet encoded will
// add to the video, at the bytes a frame the video has taken so far. Else the recording ends by
// itself, every frame kept so far still to be encoded.
#include <QImage>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "encoding_cores.h"
#include "frame_stash.h"
#include "video_encoder.h"
#include "video_names.h"
#include "video_recorder.h"

namespace protarion {

class DeferredVideo final : public VideoSink {
 public:
  // Called on the encoding thread once the recording has ended, after each kept frame is
  // encoded, with the seconds the rest will take at the pace since the end.
  using Progress = std::function<void(int encoded, int kept, double secondsLeft)>;

  explicit DeferredVideo(Progress progress = {}) : progress_(std::move(progress)) {}
  ~DeferredVideo();  // finishes the file if Finish was not called

  // As VideoEncoder::Open; the frames are kept in a nameless file in the video's folder.
  bool Open(const std::string& path, int width, int height, int rate, std::string& error);
  // Keeps the picture. A failed write (a full disk), here or in the encoding, ends the recording;
  // the frames kept are still encoded, unless the video's own file failed. The disk's reserve
  // reached also ends it (RanOutOfRoom).
  bool AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) override;
  // Encodes the kept frames not yet encoded, finishes the file and gives it the video's name.
  bool Finish(std::string& error) override;
  // How many kept frames are encoded.
  int FramesEncoded() const;
  bool RanOutOfRoom() const override;
  // For tests: the most one stash file may take.
  void SetStashFileLimit(long long bytes) { stash_.SetFileLimit(bytes); }

 private:
  void EncodeKept();
  bool EncodeNext(int frame, std::string& error);
  // Why keeping a frame of `bytes` would take too much of the disk; empty when it fits. The lock held.
  std::string RoomRefusalFor(long long bytes) const;

  Progress progress_;
  std::string folder_;
  VideoEncoder encoder_;
  FrameStash stash_;
  EncodingCores cores_;
  std::thread encoding_;

  mutable std::mutex lock_;
  std::condition_variable wake_;  // a frame was kept, or the recording ended
  std::map<int, FrameSounds> sounds_;  // by frame, only frames that have some and are not encoded
  bool ended_ = false;
  std::chrono::steady_clock::time_point endedAt_;
  int encoded_ = 0;
  int encodedAtEnd_ = 0;
  long long videoBytes_ = 0;   // the video's file on the disk after encoded_ frames
  int videoFrames_ = 0;        // the frames in it
  long long lastKept_ = 0;     // the bytes of the last frame kept
  bool outOfRoom_ = false;
  std::string keepError_;    // the first failure to keep a frame
  std::string encodeError_;  // the first failure of the encoding
  bool finished_ = false;
  std::string error_;  // what Finish told
};

}  // namespace protarion

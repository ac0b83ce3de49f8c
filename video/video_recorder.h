// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording that never holds up the thread that makes the frames: pictures wait in a bounded
// queue for a worker thread that encodes them. When the worker falls further behind than the
// queue holds, or a write fails, the recording ends by itself: no frame is taken any more, the
// file is finished with what it has, and the end is reported once, with the reason.
#include <QImage>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "sound_track.h"

namespace protarion {

// Where the recorded pictures go; VideoEncoder and DeferredVideo are the real ones. Each picture
// comes with the reaction sounds its frame played.
class VideoSink {
 public:
  virtual ~VideoSink() = default;
  virtual bool AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) = 0;
  virtual bool Finish(std::string& error) = 0;
  // Whether the last frame refused was refused for the disk's reserve (RecordingRoom): the
  // recording then ends as one that fell behind, its file holding every frame taken before.
  virtual bool RanOutOfRoom() const { return false; }
};

class VideoRecorder {
 public:
  // Called once on the worker thread when the file is finished: why is empty when all went well,
  // else one line saying why the recording ended.
  using Finished = std::function<void(const std::string& why)>;

  VideoRecorder(std::unique_ptr<VideoSink> sink, size_t queueFrames, Finished finished);
  // Ends the recording and waits for the file to be finished.
  ~VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Queues the picture (a shared copy: Qt copies the pixels only when the owner draws again) with
  // the sounds its frame played. False once the recording has ended, by End or by itself.
  bool Push(const QImage& picture, FrameSounds sounds = {});
  // No more frames: the worker encodes what is queued and finishes the file.
  void End();
  // Waits until the file is finished.
  void Wait();
  // Whether the recording ended because the worker fell further behind than the queue holds; the
  // file then holds every frame taken, unless a write failed afterwards (this is false then).
  bool FellBehind() const;
  // The same for the disk's reserve reached (VideoSink::RanOutOfRoom).
  bool RanOutOfRoom() const;

 private:
  void Work();
  void FailWith(const std::string& error);  // the lock held

  std::unique_ptr<VideoSink> sink_;
  const size_t queueFrames_;
  Finished finished_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::pair<QImage, FrameSounds>> queue_;
  bool ending_ = false;
  std::string why_;  // why the recording ended by itself: the first failure, else the fall behind
  bool fellBehind_ = false;
  bool outOfRoom_ = false;
  std::thread worker_;
};

}  // namespace protarion

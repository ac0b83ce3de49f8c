// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_recorder.h"

#include <pthread.h>

namespace protarion {

// Feeds the sink from one worker thread: Push queues frames under lock_, and Work takes them out
// and encodes with the lock released, so pushing does not wait for the codec. ending_ is never
// cleared once set. After End or a full queue the frames already queued are still encoded, while a
// frame the sink refuses drops the rest; either way Work then finishes the file and reports.
VideoRecorder::VideoRecorder(std::unique_ptr<VideoSink> sink, size_t queueFrames, Finished finished)
    : sink_(std::move(sink)), queueFrames_(queueFrames), finished_(std::move(finished)) {
  worker_ = std::thread([this] { Work(); });
}

VideoRecorder::~VideoRecorder() {
  // End must come first, or the worker would sleep on an empty queue and the join never return.
  End();
  Wait();
}

bool VideoRecorder::Push(const QImage& picture, FrameSounds sounds) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (ending_) return false;
    if (queue_.size() >= queueFrames_) {
      ending_ = true;
      fellBehind_ = true;
      why_ = "the video encoder fell " + std::to_string(queueFrames_) +
             " frames behind the animation; the recording stopped with the frames it had";
      wake_.notify_one();
      return false;
    }
    queue_.emplace_back(picture, std::move(sounds));
  }
  wake_.notify_one();
  return true;
}

void VideoRecorder::End() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
  }
  wake_.notify_one();
}

void VideoRecorder::Wait() {
  if (worker_.joinable()) worker_.join();
}

bool VideoRecorder::FellBehind() const {
  std::lock_guard<std::mutex> hold(lock_);
  return fellBehind_;
}

bool VideoRecorder::RanOutOfRoom() const {
  std::lock_guard<std::mutex> hold(lock_);
  return outOfRoom_;
}

void VideoRecorder::FailWith(const std::string& error) {
  ending_ = true;
  // A failed write says more about the file than the fall behind or the reserve before it.
  if (why_.empty() || fellBehind_ || outOfRoom_) why_ = error;
  fellBehind_ = outOfRoom_ = false;
}

void VideoRecorder::Work() {
  // Named for top and the like; the codec's own threads, started from here, take the name too.
  pthread_setname_np(pthread_self(), "video");
  std::string error;
  for (;;) {
    std::pair<QImage, FrameSounds> frame;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return ending_ || !queue_.empty(); });
      // The queue is tested, not ending_, so frames queued before the end are still encoded.
      if (queue_.empty()) break;
      frame = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!sink_->AddFrame(frame.first, frame.second, error)) {
      std::lock_guard<std::mutex> hold(lock_);
      // When the queue had already overflowed, why_ is set and that first reason stays.
      if (sink_->RanOutOfRoom() && why_.empty()) {
        ending_ = true;
        outOfRoom_ = true;
        why_ = error + "; the recording stopped with the frames it had";
      } else if (!sink_->RanOutOfRoom()) {
        FailWith(error);
      }
      queue_.clear();
      break;
    }
  }
  const bool finishedWell = sink_->Finish(error);
  std::string why;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!finishedWell) FailWith(error);
    why = why_;
  }
  // Called without the lock, so the callback may ask FellBehind; it must not call Wait, which
  // would join its own thread.
  if (finished_) finished_(why);
}

}  // namespace protarion

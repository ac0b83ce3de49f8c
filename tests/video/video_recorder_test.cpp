// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

namespace protarion {
namespace {

// A sink that holds each frame until the test lets it go, and can fail at a given frame.
class HeldSink final : public VideoSink {
 public:
  // The recorder takes ownership of the sink, so what the sink saw is kept in a log outside it.
  // The worker writes it under the lock; the tests read it without one, after Wait() or the
  // recorder's destructor.
  struct Log {
    std::mutex lock;
    std::vector<int> frames;  // the widths of the pictures taken, in order
    int finishes = 0;
  };
  HeldSink(Log& log, std::shared_future<void> release, int failAt = -1)
      : log_(log), release_(std::move(release)), failAt_(failAt) {}
  bool AddFrame(const QImage& picture, const FrameSounds&, std::string& error) override {
    // One set_value() opens this for good: later frames find the future ready and pass straight
    // through.
    release_.wait();
    std::lock_guard<std::mutex> hold(log_.lock);
    // The count of frames already taken is the index of this one, from 0: with failAt 2 the widths
    // 1 and 2 are logged and the third picture fails. A refused picture is not logged, and the
    // default of -1 matches no count.
    if (int(log_.frames.size()) == failAt_) {
      error = "cannot write 'x.mp4': No space left on device";
      return false;
    }
    log_.frames.push_back(picture.width());
    return true;
  }
  bool Finish(std::string&) override {
    std::lock_guard<std::mutex> hold(log_.lock);
    ++log_.finishes;
    return true;
  }

 private:
  Log& log_;
  std::shared_future<void> release_;
  int failAt_;
};

// The callback from Note() keeps a pointer to this object, so each test declares it before the
// recorder, which is then destroyed first.
struct Ends {
  std::mutex lock;
  std::vector<std::string> reasons;
  VideoRecorder::Finished Note() {
    return [this](const std::string& why) {
      std::lock_guard<std::mutex> hold(lock);
      reasons.push_back(why);
    };
  }
};

// The width doubles as the frame's number, which is how the log shows order and gaps.
QImage Frame(int width) { return QImage(width, 2, QImage::Format_RGB32); }

TEST(VideoRecorder, AnEncoderFallingBehindEndsTheRecordingOnceKeepingEveryQueuedFrame) {
  std::promise<void> release;
  HeldSink::Log log;
  Ends ends;
  VideoRecorder recorder(std::make_unique<HeldSink>(log, release.get_future().share()), 3, ends.Note());
  // The worker holds frame 1 while 2, 3 and 4 fill the queue; 5 finds it full.
  int pushed = 0;
  while (pushed < 10 && recorder.Push(Frame(pushed + 1))) ++pushed;
  // Three if the worker has not yet taken frame 1 out of the queue when 4 comes, four if it has.
  EXPECT_GE(pushed, 3);
  EXPECT_LE(pushed, 4);
  EXPECT_FALSE(recorder.Push(Frame(99))) << "no frame after the end";
  release.set_value();
  recorder.Wait();
  std::vector<int> expected;
  for (int k = 1; k <= pushed; ++k) expected.push_back(k);
  EXPECT_EQ(log.frames, expected) << "every frame queued before the end is written, in order";
  EXPECT_EQ(log.finishes, 1);
  ASSERT_EQ(ends.reasons.size(), 1u);
  EXPECT_NE(ends.reasons[0].find("behind"), std::string::npos) << ends.reasons[0];
  EXPECT_TRUE(recorder.FellBehind());
}

// The file matters more than the pace: a write failing after the fall behind is what is told.
TEST(VideoRecorder, AWriteFailingAfterTheFallBehindIsTheReason) {
  std::promise<void> release;
  HeldSink::Log log;
  Ends ends;
  VideoRecorder recorder(std::make_unique<HeldSink>(log, release.get_future().share(), 1), 3, ends.Note());
  // The sink is still held, so the queue must fill and end this loop. By then at least three
  // frames are in, enough to reach the failure at the second.
  while (recorder.Push(Frame(1))) {
  }
  release.set_value();
  recorder.Wait();
  EXPECT_EQ(ends.reasons, std::vector<std::string>{"cannot write 'x.mp4': No space left on device"});
  EXPECT_FALSE(recorder.FellBehind());
}

TEST(VideoRecorder, AFailingWriteEndsTheRecordingWithItsReason) {
  std::promise<void> release;
  release.set_value();
  HeldSink::Log log;
  Ends ends;
  VideoRecorder recorder(std::make_unique<HeldSink>(log, release.get_future().share(), 2), 100, ends.Note());
  // The results are ignored because the third frame may fail before the last ones are pushed.
  for (int k = 1; k <= 5; ++k) recorder.Push(Frame(k));
  recorder.End();
  recorder.Wait();
  EXPECT_EQ(log.frames, (std::vector<int>{1, 2}));
  EXPECT_EQ(log.finishes, 1) << "the file is finished after the failure too";
  EXPECT_EQ(ends.reasons, std::vector<std::string>{"cannot write 'x.mp4': No space left on device"});
  EXPECT_FALSE(recorder.Push(Frame(6)));
  EXPECT_FALSE(recorder.FellBehind());
}

TEST(VideoRecorder, EndingWritesWhatIsQueuedAndReportsSuccessOnce) {
  std::promise<void> release;
  HeldSink::Log log;
  Ends ends;
  {
    VideoRecorder recorder(std::make_unique<HeldSink>(log, release.get_future().share()), 10, ends.Note());
    for (int k = 1; k <= 4; ++k) ASSERT_TRUE(recorder.Push(Frame(k)));
    recorder.End();
    EXPECT_FALSE(recorder.Push(Frame(5)));
    // Released only after End(), so at least three of the four frames are still queued when the
    // recording ends.
    release.set_value();
  }  // the destructor waits
  EXPECT_EQ(log.frames, (std::vector<int>{1, 2, 3, 4}));
  // An empty reason stands for success.
  EXPECT_EQ(ends.reasons, std::vector<std::string>{""});
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_video.h"

#include <pthread.h>

#include <chrono>

#include "recording_room.h"

namespace protarion {
namespace {

// The kept frames of a run at n = 3000 grew by 19.5 MiB a second of recording at 1198 x 898, the
// encoding beside it taking some back: about 19 bytes a pixel.
constexpr long long KeptBytesPerPixelSecond = 19;

}  // namespace

bool DeferredVideo::Open(const std::string& path, int width, int height, int rate, std::string& error) {
  folder_ = FolderOf(path);
  const std::optional<VideoFormat> format = VideoFormatOf(path);
  if (!format) {
    error = UnknownVideoSuffixReason;
    return false;
  }
  const long long minute = KeptBytesPerPixelSecond * width * height * 60;
  if (const std::string refusal = StartRefusal(folder_, minute); !refusal.empty()) {
    error = refusal;
    return false;
  }
  if (!stash_.Open(folder_, error)) return false;
  // The codec's threads, started by the encoder's opening or by its first frames, and the
  // encoding thread share one processor until the recording ends.
  cores_.ConfineCaller();
  const bool opened = encoder_.Open(path, width, height, rate, error, EncodingPace::Finishing, format);
  if (opened) encoding_ = std::thread([this] { EncodeKept(); });
  cores_.ReleaseCaller();
  return opened;
}

DeferredVideo::~DeferredVideo() {
  std::string ignored;
  if (encoding_.joinable()) Finish(ignored);
}

bool DeferredVideo::AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!keepError_.empty() || !encodeError_.empty()) {
      error = keepError_.empty() ? encodeError_ : keepError_;
      return false;
    }
  }
  QByteArray planes;
  const int frame = stash_.Count();
  if (!encoder_.ConvertFrame(picture, planes, error)) {
    std::lock_guard<std::mutex> hold(lock_);
    keepError_ = error;
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Before the first frame is kept, its size is not known: all of its planes count.
    if (const std::string refusal = RoomRefusalFor(lastKept_ > 0 ? lastKept_ : planes.size()); !refusal.empty()) {
      keepError_ = error = refusal;
      outOfRoom_ = true;
      return false;
    }
  }
  // The sounds are there before the encoding thread can see the frame.
  if (!sounds.empty()) {
    std::lock_guard<std::mutex> hold(lock_);
    sounds_[frame] = sounds;
  }
  const long long before = stash_.BytesWritten();
  const bool kept = stash_.Put(planes, error);
  std::lock_guard<std::mutex> hold(lock_);
  if (kept) lastKept_ = stash_.BytesWritten() - before;
  if (!kept) keepError_ = error;
  wake_.notify_one();
  return kept;
}

bool DeferredVideo::EncodeNext(int frame, std::string& error) {
  QByteArray planes;
  if (!stash_.Take(planes, error)) return false;
  FrameSounds sounds;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (const auto found = sounds_.find(frame); found != sounds_.end()) {
      sounds = std::move(found->second);
      sounds_.erase(found);
    }
  }
  return encoder_.AddConvertedFrame(planes, sounds, error);
}

void DeferredVideo::EncodeKept() {
  // Its name tells its codec threads from another recording's (EncodingCores).
  pthread_setname_np(pthread_self(), cores_.Name().c_str());
  std::string error;
  for (int frame = 0;; ++frame) {
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [&] { return ended_ || stash_.Count() > frame; });
      if (stash_.Count() <= frame) return;  // the recording has ended and every frame is encoded
    }
    const bool encoded = EncodeNext(frame, error);
    std::unique_lock<std::mutex> hold(lock_);
    if (!encoded) {
      encodeError_ = error;
      return;
    }
    encoded_ = frame + 1;
    videoBytes_ = encoder_.BytesCommitted();
    videoFrames_ = encoder_.FramesKept();
    if (!ended_ || !progress_) continue;
    // The pace since the end; the frames encoded during the recording took the processor time the
    // window left, which says little about the pace now.
    const int kept = stash_.Count();
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - endedAt_).count();
    const double left = spent / (encoded_ - encodedAtEnd_) * (kept - encoded_);
    hold.unlock();
    progress_(frame + 1, kept, left);
  }
}

int DeferredVideo::FramesEncoded() const {
  std::lock_guard<std::mutex> hold(lock_);
  return encoded_;
}

bool DeferredVideo::RanOutOfRoom() const {
  std::lock_guard<std::mutex> hold(lock_);
  return outOfRoom_;
}

std::string DeferredVideo::RoomRefusalFor(long long bytes) const {
  // Until the video holds a frame, one is taken to cost what it costs kept: far more, in fact.
  const double videoFrame = videoFrames_ > 0 ? double(videoBytes_) / videoFrames_ : double(lastKept_);
  const auto growth = static_cast<long long>(videoFrame * (stash_.Count() + 1 - encoded_));
  if (const std::string tooLarge = FileSizeRefusal(videoBytes_ + growth); !tooLarge.empty()) return tooLarge;
  return RoomRefusal(folder_, bytes + growth);
}

bool DeferredVideo::Finish(std::string& error) {
  if (finished_) {
    error = error_;
    return error_.empty();
  }
  finished_ = true;
  {
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
    endedAt_ = std::chrono::steady_clock::now();
    encodedAtEnd_ = encoded_;
    wake_.notify_one();
  }
  cores_.ReleaseAll();
  // Kept frames are encoded even after the stash's own failure (a full disk): those it holds.
  if (encoding_.joinable()) encoding_.join();
  std::string ended;
  encoder_.Finish(ended);
  // The video's own failure says what is left of it; the reserve reached is no failure of the file.
  error_ = !ended.empty() ? ended
           : outOfRoom_ || keepError_.empty() ? std::string()
                                              : keepError_ + "; the file holds every frame recorded until then";
  error = error_;
  return error_.empty();
}

}  // namespace protarion

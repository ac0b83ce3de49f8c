// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_video.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace protarion {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The rename is on the disk only once the folder is.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string UnfinishedName(const std::string& path) {
  const size_t dot = path.find_last_of("./");
  const size_t at = dot != std::string::npos && path[dot] == '.' ? dot : path.size();
  return path.substr(0, at) + ".unfinished" + path.substr(at);
}

bool DeferredVideo::Open(const std::string& path, int width, int height, int rate, std::string& error) {
  path_ = path;
  unfinished_ = UnfinishedName(path);
  const std::optional<VideoFormat> format = VideoFormatOf(path);
  if (!format) {
    error = UnknownVideoSuffixReason;
    return false;
  }
  if (!stash_.Open(FolderOf(path), error)) return false;
  // The codec's threads, started by the encoder's opening or by its first frames, and the
  // encoding thread share one processor until the recording ends.
  cores_.ConfineCaller();
  const bool opened = encoder_.Open(unfinished_, width, height, rate, error, EncodingPace::Finishing, format);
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
  // The sounds are there before the encoding thread can see the frame.
  if (!sounds.empty()) {
    std::lock_guard<std::mutex> hold(lock_);
    sounds_[frame] = sounds;
  }
  const bool kept = stash_.Put(planes, error);
  std::lock_guard<std::mutex> hold(lock_);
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
  // Named as the recording's worker, whose thread it shares the work of.
  pthread_setname_np(pthread_self(), "video");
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
  // Its end is written, so it plays, even when the disk filled: it takes the video's name.
  const bool renamed = std::rename(unfinished_.c_str(), path_.c_str()) == 0;
  error_ = !keepError_.empty() ? keepError_ : !renamed ? std::strerror(errno) : !encodeError_.empty() ? encodeError_ : ended;
  if (renamed) SyncFolder(FolderOf(path_));
  error = error_;
  return error_.empty();
}

}  // namespace protarion

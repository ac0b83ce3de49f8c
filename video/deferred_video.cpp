// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_video.h"

#include <fcntl.h>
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
  return encoder_.Open(unfinished_, width, height, rate, error, EncodingPace::Finishing, format);
}

bool DeferredVideo::AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) {
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  QByteArray planes;
  const int frame = stash_.Count();
  if (!encoder_.ConvertFrame(picture, planes, error) || !stash_.Put(planes, error)) {
    error_ = error;  // the first failure is the one told at the end too
    return false;
  }
  if (!sounds.empty()) sounds_[frame] = sounds;
  return true;
}

bool DeferredVideo::EncodeKept(std::string& error) {
  if (!stash_.Rewind(error)) return false;
  const int total = stash_.Count();
  const auto start = std::chrono::steady_clock::now();
  QByteArray planes;
  for (int k = 0; k < total; ++k) {
    if (!stash_.Take(planes, error)) return false;
    const auto sounds = sounds_.find(k);
    if (!encoder_.AddConvertedFrame(planes, sounds == sounds_.end() ? FrameSounds{} : sounds->second, error)) {
      return false;
    }
    if (progress_) {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      progress_(k + 1, total, spent / (k + 1) * (total - k - 1));
    }
  }
  return true;
}

bool DeferredVideo::Finish(std::string& error) {
  if (finished_) {
    error = error_;
    return error_.empty();
  }
  finished_ = true;
  // Kept frames are encoded even after the stash's own failure (a full disk): those it holds.
  std::string why;
  const bool encoded = EncodeKept(why);
  std::string ended;
  encoder_.Finish(ended);
  // Its end is written, so it plays, even when the disk filled: it takes the video's name.
  const bool renamed = std::rename(unfinished_.c_str(), path_.c_str()) == 0;
  if (error_.empty()) error_ = !renamed ? std::strerror(errno) : !encoded ? why : ended;
  if (renamed) SyncFolder(FolderOf(path_));
  error = error_;
  return error_.empty();
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ffmpeg_reason.h"
#include "video_names.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/mem.h>
}

namespace protarion {
namespace {

// Collects the muxer's output in memory and puts it on the disk at commits. The muxer fills io_'s
// buffer, WriteCallback appends that to pending_, and WritePending writes pending_ at pendingAt_,
// called by Commit or by a seek that moves elsewhere. Create must succeed before Commit or Keep,
// which work on its io_ and fd_. Once failure_ is set, WriteCallback and Commit refuse, while Keep
// can still name what was committed. The destructor unlinks a file that Keep did not rename.
constexpr int BufferSize = 1 << 16;
// Enough for a folder whose every likely unfinished name is taken, by accident or on purpose.
constexpr int NameTries = 1000;

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

VideoFile::~VideoFile() {
  if (io_ != nullptr) {
    // The context may have swapped the buffer Create gave it, so its current one is freed, and
    // first, since freeing the context leaves it.
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) ::close(fd_);
  if (!kept_) Remove();
}

bool VideoFile::Create(const std::string& path, std::string& error) {
  path_ = path;
  struct stat status {};
  // lstat judges a link itself, not its target; Keep's rename later replaces the link and leaves
  // the target alone.
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
    error = "it is not a plain file";
    return false;
  }
  fd_ = ::open(FolderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  nameless_ = fd_ >= 0;
  // These errors mean the folder cannot make a nameless file, so Name opens a named one; any
  // other, such as EACCES, is reported below.
  if (!nameless_ && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) && !Name(error)) return false;
  if (fd_ < 0) {
    if (error.empty()) error = std::strerror(errno);
    return false;
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
  io_ = buffer == nullptr ? nullptr
                          : avio_alloc_context(buffer, BufferSize, 1, this, nullptr, WriteCallback, SeekCallback);
  if (io_ == nullptr) {
    av_free(buffer);
    error = std::strerror(ENOMEM);
    return false;
  }
  return true;
}

bool VideoFile::Name(std::string& error) {
  const std::string handle = "/proc/self/fd/" + std::to_string(fd_);
  for (int n = 1; n <= NameTries; ++n) {
    const std::string name = UnfinishedName(path_, n);
    bool made = false;
    if (nameless_) {
      // The /proc entry is a link, so AT_SYMLINK_FOLLOW is needed to reach the open file; on
      // ENOENT, as without /proc, the descriptor is linked directly. linkat fails with EEXIST
      // rather than replace a file.
      made = ::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
             (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0);
    } else {
      fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      made = fd_ >= 0;
    }
    if (made) {
      unfinished_ = name;
      return true;
    }
    if (errno != EEXIST) break;
  }
  error = errno == EEXIST ? "every unfinished name beside it is taken" : std::strerror(errno);
  return false;
}

int VideoFile::WriteCallback(void* opaque, uint8_t* bytes, int size) {
  auto* file = static_cast<VideoFile*>(opaque);
  if (!file->failure_.empty()) return AVERROR(EIO);
  file->pending_.insert(file->pending_.end(), bytes, bytes + size);
  return size;
}

int64_t VideoFile::SeekCallback(void* opaque, int64_t offset, int whence) {
  auto* file = static_cast<VideoFile*>(opaque);
  const long long at = file->pendingAt_ + static_cast<long long>(file->pending_.size());
  if (whence == AVSEEK_SIZE) return std::max(file->committed_, at);
  const long long target = (whence & ~AVSEEK_FORCE) == SEEK_CUR ? at + offset : offset;
  if ((whence & ~AVSEEK_FORCE) != SEEK_SET && (whence & ~AVSEEK_FORCE) != SEEK_CUR) return AVERROR(EINVAL);
  // pending_ is one unbroken run, so only a seek away from its end must write it out: with
  // pendingAt_ 1000 and 24 bytes held, a seek to 1024 does nothing.
  if (target == at) return target;
  // What was written before the seek goes to the disk first; it is whole up to here.
  std::string ignored;
  if (!file->failure_.empty() || !file->WritePending(ignored)) return AVERROR(EIO);
  file->pendingAt_ = target;
  return target;
}

bool VideoFile::WritePending(std::string& error) {
  const uint8_t* data = pending_.data();
  size_t size = pending_.size();
  off_t at = pendingAt_;
  while (size > 0) {
    const ssize_t written = ::pwrite(fd_, data, size, at);
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so it is reported as a full disk.
    if (written <= 0) {
      failure_ = written < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
      // What did not fit whole is taken back: the file ends with its last whole commit.
      if (::ftruncate(fd_, committed_) != 0) failure_ += std::string(" (") + std::strerror(errno) + ")";
      pending_.clear();
      error = failure_;
      return false;
    }
    data += written;
    at += written;
    size -= size_t(written);
  }
  pendingAt_ = at;
  // A rewrite inside the file must not lower its end: 8 bytes put at 40 end at 48, and committed_
  // stays 5000.
  committed_ = std::max<long long>(committed_, at);
  pending_.clear();
  return true;
}

bool VideoFile::Commit(std::string& error, bool playable) {
  if (failure_.empty()) {
    avio_flush(io_);
    if (io_->error < 0 && failure_.empty()) failure_ = FfmpegReason(io_->error);
  }
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  if (!WritePending(error)) return false;
  return !playable || committed_ == 0 || !unfinished_.empty() || Name(error);
}

bool VideoFile::Keep(std::string& error) {
  if (failure_.empty() && !Commit(error)) return false;
  if (unfinished_.empty() && !Name(error)) return false;
  // The data is synced before the rename, so the video's name is not given to bytes still
  // unwritten; SyncFolder then syncs the rename itself.
  if (::fsync(fd_) != 0 || std::rename(unfinished_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  kept_ = true;
  SyncFolder(FolderOf(path_));
  return true;
}

void VideoFile::Remove() {
  if (!unfinished_.empty()) ::unlink(unfinished_.c_str());
  unfinished_.clear();
}

}  // namespace protarion

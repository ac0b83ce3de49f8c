// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_stash.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace protarion {
namespace {

std::string SystemReason(int code) { return std::strerror(code); }

bool WriteAll(int fd, const char* data, size_t size, std::string& error) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = SystemReason(errno);
      return false;
    }
    data += written;
    size -= size_t(written);
  }
  return true;
}

bool ReadAll(int fd, char* data, size_t size, std::string& error) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error = got == 0 ? "the stashed frames end early" : SystemReason(errno);
      return false;
    }
    data += got;
    size -= size_t(got);
  }
  return true;
}

}  // namespace

FrameStash::~FrameStash() {
  if (fd_ >= 0) ::close(fd_);
}

bool FrameStash::Open(const std::string& folder, std::string& error) {
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without O_TMPFILE: a named file, unlinked before any frame goes in.
    std::string name = folder + "/.protarion-frames-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) {
    error = SystemReason(errno);
    return false;
  }
  return true;
}

bool FrameStash::Put(const QByteArray& frame, std::string& error) {
  const QByteArray packed = qCompress(frame, 1);
  const uint32_t size = uint32_t(packed.size());
  if (!WriteAll(fd_, reinterpret_cast<const char*>(&size), sizeof size, error) ||
      !WriteAll(fd_, packed.constData(), packed.size(), error)) {
    return false;  // a half-written frame is never read: reading stops after Count() frames
  }
  ++count_;
  return true;
}

bool FrameStash::Rewind(std::string& error) {
  if (::lseek(fd_, 0, SEEK_SET) < 0) {
    error = SystemReason(errno);
    return false;
  }
  read_ = freed_ = 0;
  return true;
}

void FrameStash::FreeWhatWasRead() {
  // In steps, not after every frame: each call costs a trip into the file system.
  constexpr off_t Step = 16 << 20;
  if (read_ - freed_ < Step) return;
  // A file system that cannot punch holes keeps the space until the stash closes; nothing else
  // depends on it.
  if (::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, read_) == 0) freed_ = read_;
}

bool FrameStash::Take(QByteArray& frame, std::string& error) {
  uint32_t size = 0;
  if (!ReadAll(fd_, reinterpret_cast<char*>(&size), sizeof size, error)) return false;
  QByteArray packed(qsizetype(size), Qt::Uninitialized);
  if (!ReadAll(fd_, packed.data(), size, error)) return false;
  frame = qUncompress(packed);
  if (frame.isEmpty()) {
    error = "a stashed frame cannot be read back";
    return false;
  }
  read_ += off_t(sizeof size) + size;
  FreeWhatWasRead();
  return true;
}

long long FrameStash::BytesOnDisk() const {
  struct stat status {};
  return ::fstat(fd_, &status) == 0 ? static_cast<long long>(status.st_blocks) * 512 : 0;
}

}  // namespace protarion

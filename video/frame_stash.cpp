// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_stash.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <lz4.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace protarion {
namespace {

// Packs frames with LZ4 and appends them to unlinked files, from which they are read back in the
// same order. Put advances written_ and starts another file when the next record would pass
// fileLimit_; Take follows with read_ and closes a file once its last frame is out and another has
// begun. The two sides share the file list, under filesLock_, and count_, which is raised only
// after a frame's bytes are written. A frame must show in Count() before it is taken.
std::string SystemReason(int code) { return std::strerror(code); }

// pwrite may store less than asked, so the loop goes on from where it stopped. Passing the offset
// each time leaves the descriptor's own position out of it, as the reading side uses the same
// descriptor.
bool WriteAll(int fd, const char* data, size_t size, off_t at, std::string& error) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd, data, size, at);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = SystemReason(errno);
      return false;
    }
    data += written;
    at += written;
    size -= size_t(written);
  }
  return true;
}

bool ReadAll(int fd, char* data, size_t size, off_t at, std::string& error) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, data, size, at);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the file where more of a record was expected, so it fails like an
    // error.
    if (got <= 0) {
      error = got == 0 ? "the stashed frames end early" : SystemReason(errno);
      return false;
    }
    data += got;
    at += got;
    size -= size_t(got);
  }
  return true;
}

}  // namespace

FrameStash::~FrameStash() {
  for (const File& file : files_) ::close(file.fd);
}

bool FrameStash::Open(const std::string& folder, std::string& error) {
  folder_ = folder;
  return OpenFile(error);
}

bool FrameStash::OpenFile(std::string& error) {
  int fd = ::open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without O_TMPFILE: a named file, unlinked before any frame goes in.
    std::string name = folder_ + "/.protarion-frames-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) {
    error = SystemReason(errno);
    return false;
  }
  std::lock_guard<std::mutex> hold(filesLock_);
  // Set before the next file joins the list: Take leaves a file only when the frames taken from it
  // equal this number, and the initial -1 never matches.
  if (!files_.empty()) files_.back().frames = framesInLast_;
  files_.push_back({fd});
  framesInLast_ = 0;
  written_ = 0;
  return true;
}

bool FrameStash::Put(const QByteArray& frame, std::string& error) {
  // A frame's record: its size, its packed size, the packed bytes.
  const int bound = LZ4_compressBound(int(frame.size()));
  // LZ4 answers 0 for an input above its size limit.
  if (bound <= 0) {
    error = "a frame is too large to keep";
    return false;
  }
  packing_.resize(qsizetype(sizeof(uint32_t)) * 2 + bound);
  char* packed = packing_.data() + sizeof(uint32_t) * 2;
  const int packedSize = LZ4_compress_default(frame.constData(), packed, int(frame.size()), bound);
  if (packedSize <= 0) {
    error = "a frame could not be packed";
    return false;
  }
  const uint32_t sizes[2] = {uint32_t(frame.size()), uint32_t(packedSize)};
  std::memcpy(packing_.data(), sizes, sizeof sizes);
  const size_t record = sizeof sizes + size_t(packedSize);
  // An empty file takes a record of whatever size, so one larger than the limit does not leave an
  // empty file behind. With a limit of 1000 and 900 written, a record of 100 still fits and one of
  // 101 opens a new file.
  if (written_ > 0 && written_ + off_t(record) > fileLimit_ && !OpenFile(error)) return false;
  int fd = -1;
  {
    std::lock_guard<std::mutex> hold(filesLock_);
    fd = files_.back().fd;
  }
  if (!WriteAll(fd, packing_.constData(), record, written_, error)) {
    return false;  // a half-written frame is never read: reading stops after Count() frames
  }
  written_ += off_t(record);
  bytesWritten_ += static_cast<long long>(record);
  ++framesInLast_;
  // Comes last, so that a thread that sees the new count also finds the frame's bytes.
  count_.fetch_add(1, std::memory_order_release);
  return true;
}

void FrameStash::FreeWhatWasRead(int fd) {
  // In steps, not after every frame: each call costs a trip into the file system.
  constexpr off_t Step = 16 << 20;
  if (read_ - freed_ < Step) return;
  // A file system that cannot punch holes keeps the space until the stash closes; nothing else
  // depends on it.
  if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, read_) == 0) freed_ = read_;
}

bool FrameStash::Take(QByteArray& frame, std::string& error) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> hold(filesLock_);
    // A file read to its end gives its space back at once.
    if (files_.front().frames == takenInFirst_ && files_.size() > 1) {
      ::close(files_.front().fd);
      files_.pop_front();
      takenInFirst_ = 0;
      read_ = freed_ = 0;
    }
    fd = files_.front().fd;
  }
  uint32_t sizes[2] = {};
  if (!ReadAll(fd, reinterpret_cast<char*>(sizes), sizeof sizes, read_, error)) return false;
  unpacking_.resize(qsizetype(sizes[1]));
  if (!ReadAll(fd, unpacking_.data(), sizes[1], read_ + off_t(sizeof sizes), error)) return false;
  frame.resize(qsizetype(sizes[0]));
  if (LZ4_decompress_safe(unpacking_.constData(), frame.data(), int(sizes[1]), int(sizes[0])) != int(sizes[0])) {
    error = "a stashed frame cannot be read back";
    return false;
  }
  // Moves on only after the frame is unpacked, so a failed Take leaves the place at the same
  // record.
  read_ += off_t(sizeof sizes) + sizes[1];
  ++takenInFirst_;
  FreeWhatWasRead(fd);
  return true;
}

long long FrameStash::BytesOnDisk() const {
  std::lock_guard<std::mutex> hold(filesLock_);
  long long bytes = 0;
  for (const File& file : files_) {
    struct stat status {};
    // st_blocks counts units of 512 bytes and leaves out punched holes, which the file's length
    // would still include.
    if (::fstat(file.fd, &status) == 0) bytes += static_cast<long long>(status.st_blocks) * 512;
  }
  return bytes;
}

int FrameStash::Files() const {
  std::lock_guard<std::mutex> hold(filesLock_);
  return int(files_.size());
}

}  // namespace protarion

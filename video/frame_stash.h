// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Frames kept losslessly until the codec gets to them, in a file without a name: it is made in
// the video's folder and unlinked at once (O_TMPFILE where the file system has it), so nothing is
// left behind however the program ends, and its space comes back when the stash closes. The
// video's folder rather than /tmp, which is often memory. Each frame is packed by LZ4: a
// 1198 x 898 frame of a run takes about 460 KB and 3 ms of processor time, and 1.2 ms to unpack
// (zlib's fastest level took 270 KB but 18 ms, time the codec needs more). One thread may put
// frames while another takes them: each has its own place in the file.
#include <sys/types.h>

#include <QByteArray>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>

#include "recording_room.h"

namespace protarion {

class FrameStash {
 public:
  FrameStash() = default;
  ~FrameStash();
  FrameStash(const FrameStash&) = delete;
  FrameStash& operator=(const FrameStash&) = delete;

  bool Open(const std::string& folder, std::string& error);
  // How large one file may grow; MaxRecordingFileBytes unless a test makes it smaller.
  void SetFileLimit(long long bytes) { fileLimit_ = bytes; }
  // Appends one frame. A failed write (a full disk) keeps the frames before it.
  bool Put(const QByteArray& frame, std::string& error);
  // The frames put so far, all of them whole.
  int Count() const { return count_.load(std::memory_order_acquire); }
  // Reads the next frame, in the order they were put; only a frame Count() has told of. The
  // space of frames read is given back to the file system as reading goes on (in 16 MiB steps),
  // so that on a full disk the video they become has room to grow.
  bool Take(QByteArray& frame, std::string& error);
  // The bytes Put has written, for the thread that puts.
  long long BytesWritten() const { return bytesWritten_; }
  // What the stash takes on the disk, in bytes, and in how many files.
  long long BytesOnDisk() const;
  int Files() const;

 private:
  struct File {
    int fd = -1;
    int frames = -1;  // how many it holds, once the next file has begun
  };
  bool OpenFile(std::string& error);
  void FreeWhatWasRead(int fd);

  std::string folder_;
  long long fileLimit_ = MaxRecordingFileBytes;
  mutable std::mutex filesLock_;  // Put adds files, Take drops them
  std::deque<File> files_;        // from the one being read to the one being written
  std::atomic<int> count_ = 0;  // whole frames written
  int framesInLast_ = 0;  // in the file being written
  off_t written_ = 0;  // where the next frame goes in it
  long long bytesWritten_ = 0;
  int takenInFirst_ = 0;  // from the file being read
  off_t read_ = 0;     // where reading has come to in it
  off_t freed_ = 0;  // the space before this is given back
  QByteArray packing_;    // Put's buffer, kept for the next frame
  QByteArray unpacking_;  // Take's
};

}  // namespace protarion

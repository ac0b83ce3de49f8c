// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output file that appears in full or not at all: it is written to a temporary file in the
// same folder, flushed to the disk and renamed over the target only by Commit, and the folder is
// flushed after the rename. Until then the target is untouched, and a file never committed is
// removed. A replaced file keeps its permissions and group; a new one gets the mode the umask
// allows. A device or pipe (/dev/null, a FIFO) is written to directly instead, and through a
// symbolic link, also one whose file does not exist yet, the file it leads to is the one written.
// A process ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE removes the temporary files on its way out.
#include <cstdio>
#include <string>

namespace protarion {

// The name a write to path lands on, as a shell redirection has it: path itself, or, when path is
// a symbolic link, the name the chain of links ends at, whether or not that file exists.
std::string FileWrittenThrough(const std::string& path);

class PendingFile {
 public:
  PendingFile() = default;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // Creates the temporary file; on failure error says why.
  bool Open(const std::string& path, std::string& error);
  std::FILE* Stream() const { return stream_; }
  // Appends bytes; on failure error says why.
  bool Write(const void* bytes, size_t size, std::string& error);
  // Flushes, closes and renames over the target; on failure removes the temporary file.
  bool Commit(std::string& error);

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  int signalSlot_ = -1;  // where a signal handler finds temporary_, or -1
};

}  // namespace protarion

#pragma once
// An output file that appears in full or not at all: it is written to a temporary file in the
// same folder and renamed over the target only by Commit. Until then the target is untouched,
// and a file never committed is removed. A device or pipe (/dev/null, a FIFO) is written to
// directly instead, and through a symbolic link the file it leads to is the one replaced. A
// process ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE removes the temporary files on its way out.
#include <cstdio>
#include <string>

namespace protarion {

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

#include "pending_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace protarion {

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

bool PendingFile::Open(const std::string& path, std::string& error) {
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    error = "is a folder";
    return false;
  }
  // A device, pipe or socket (/dev/null, a FIFO) must never be renamed over, which would put a
  // plain file in its place: it is written to directly, as a shell redirection would.
  if (exists && !S_ISREG(info.st_mode)) {
    stream_ = std::fopen(path.c_str(), "w");
    if (stream_ == nullptr) {
      error = std::strerror(errno);
      return false;
    }
    path_ = path;
    return true;
  }
  // Through a symbolic link, the file it leads to is replaced and the link stays.
  std::string target = path;
  if (exists) {
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::vector<char> name(target.begin(), target.end());
  for (char c : std::string(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; give it the mode a newly created file would have.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  path_ = target;
  temporary_ = name.data();
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    Discard();
    return false;
  }
  return true;
}

bool PendingFile::Commit(std::string& error) {
  const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
  const int savedErrno = errno;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) {
    error = std::strerror(written ? errno : savedErrno);
    Discard();
    return false;
  }
  if (temporary_.empty()) return true;  // written directly
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace protarion

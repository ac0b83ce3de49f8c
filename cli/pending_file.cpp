#include "pending_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace protarion {

namespace {

// The temporary files still pending, kept where a signal handler can reach them: a run cut short
// by Ctrl-C, a hang-up, a kill or a closed output pipe removes them as it ends.
constexpr int kMaxPending = 8;
constexpr size_t kMaxName = 4096;
char pendingNames[kMaxPending][kMaxName];
volatile sig_atomic_t pendingInUse[kMaxPending];
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void RemovePendingAndEnd(int signal) {
  for (int k = 0; k < kMaxPending; ++k) {
    if (pendingInUse[k]) unlink(pendingNames[k]);
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// Signals the caller chose to ignore stay ignored.
void InstallRemovalOnSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction removal {};
    removal.sa_handler = RemovePendingAndEnd;
    sigemptyset(&removal.sa_mask);
    for (const int other : kEndingSignals) sigaddset(&removal.sa_mask, other);
    sigaction(signal, &removal, nullptr);
  }
}

// Returns the slot that now names the temporary file, or -1 when none is free.
int RegisterPending(const std::string& name) {
  InstallRemovalOnSignals();
  if (name.size() >= kMaxName) return -1;
  for (int k = 0; k < kMaxPending; ++k) {
    if (pendingInUse[k]) continue;
    std::memcpy(pendingNames[k], name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pendingInUse[k] = 1;
    return k;
  }
  return -1;
}

void UnregisterPending(int& slot) {
  if (slot >= 0) pendingInUse[slot] = 0;
  slot = -1;
}

}  // namespace

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
  UnregisterPending(signalSlot_);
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
  signalSlot_ = RegisterPending(temporary_);
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    Discard();
    return false;
  }
  return true;
}

bool PendingFile::Write(const void* bytes, size_t size, std::string& error) {
  if (std::fwrite(bytes, 1, size, stream_) == size) return true;
  error = std::strerror(errno);
  return false;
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
  UnregisterPending(signalSlot_);
  return true;
}

}  // namespace protarion

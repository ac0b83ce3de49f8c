// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pending_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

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

// Creates a new file "<target>.XXXXXX" for writing. Unlike mkstemp's private 0600, the mode is
// what any new file gets, 0666 less the umask, without reading the umask: changing it for a
// moment would touch every thread of the process.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + '.';
    for (int k = 0; k < 6; ++k) name += kLetters[random() % (sizeof kLetters - 1)];
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the rename to the disk. The target is in place already, so a folder that cannot be
// flushed (some file systems refuse) changes nothing the caller could still undo.
void SyncFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string FileWrittenThrough(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path current = path;
  // As many links as the system itself follows; a longer chain is left for the open to refuse.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::error_code error;
    fs::path next = fs::read_symlink(current, error);
    if (error) break;
    current = next.is_relative() ? current.parent_path() / next : next;
  }
  return current.string();
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
  UnregisterPending(signalSlot_);
}

bool PendingFile::Open(const std::string& path, std::string& error) {
  const std::string target = FileWrittenThrough(path);
  struct stat info {};
  const bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno == ELOOP) {
    error = std::strerror(errno);
    return false;
  }
  if (exists && S_ISDIR(info.st_mode)) {
    error = "is a folder";
    return false;
  }
  // A device, pipe or socket (/dev/null, a FIFO) must never be renamed over, which would put a
  // plain file in its place: it is written to directly, as a shell redirection would.
  if (exists && !S_ISREG(info.st_mode)) {
    stream_ = std::fopen(target.c_str(), "w");
    if (stream_ == nullptr) {
      error = std::strerror(errno);
      return false;
    }
    path_ = target;
    return true;
  }
  std::string name;
  const int fd = CreateTemporaryBeside(target, name);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (exists) {
    // The group first, as changing it may clear permission bits; a group the user may not give a
    // file is refused and the new file keeps the user's own. The permissions are kept without the
    // set-id bits, which a write into the old file would have cleared as well.
    (void)!fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    fchmod(fd, info.st_mode & 0777);
  }
  path_ = target;
  temporary_ = name;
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
  // A file renamed before its contents reach the disk can be empty after a power loss.
  const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0 &&
                       (temporary_.empty() || fsync(fileno(stream_)) == 0);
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
  SyncFolderOf(path_);
  return true;
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small file system of a test's own: a 64 MB tmpfs mounted over a fresh folder while the object
// lives, so that a disk really fills. Mounting needs root, as the test command runs; elsewhere
// Why() says why there is none, for the test to skip with.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace protarion::testing {

class SmallDisk {
 public:
  static constexpr const char* OtherProgram = "other-program.dat";

  SmallDisk() {
    if (geteuid() != 0) {
      why_ = "mounting a small file system needs root (the test command runs as root)";
      return;
    }
    char name[] = "/tmp/protarion-disk-XXXXXX";
    if (mkdtemp(name) == nullptr) {
      why_ = std::strerror(errno);
      return;
    }
    dir = name;
    if (mount("tmpfs", name, "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0700") != 0) {
      why_ = std::string("no small file system could be mounted: ") + std::strerror(errno);
      std::filesystem::remove(dir);
    }
  }
  ~SmallDisk() {
    if (!why_.empty()) return;
    umount2(dir.c_str(), MNT_DETACH);
    std::filesystem::remove(dir);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty once mounted.
  const std::string& Why() const { return why_; }
  std::string At(const std::string& name) const { return (dir / name).string(); }
  // The names in it, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Writes a file of another program's until not a byte is left; whether it could.
  bool Fill() const {
    const int fd = ::open(At(OtherProgram).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> block(1 << 16, 'x');
    // Large blocks first, then single bytes for the last of it.
    for (size_t size : {block.size(), size_t(1)}) {
      while (::write(fd, block.data(), size) > 0) {
      }
    }
    ::close(fd);
    return true;
  }
  // The bytes still free for a program without privileges.
  long long Free() const {
    struct statvfs status {};
    return ::statvfs(dir.c_str(), &status) == 0 ? static_cast<long long>(status.f_bavail) * status.f_frsize : -1;
  }

  std::filesystem::path dir;

 private:
  std::string why_;
};

}  // namespace protarion::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "small_disk.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <thread>

namespace protarion::testing {

namespace fs = std::filesystem;

void SmallDiskTest::SetUp() {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root (the test command runs as root)";
  char name[] = "/tmp/protarion-disk-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  dir = name;
  if (mount("tmpfs", name, "tmpfs", MS_NOSUID | MS_NODEV, "size=64m,mode=0700") != 0) {
    const int why = errno;
    fs::remove(dir);
    GTEST_SKIP() << "no small file system could be mounted: " << std::strerror(why);
  }
  mounted_ = true;
}

void SmallDiskTest::TearDown() {
  if (!mounted_) return;
  umount2(dir.c_str(), MNT_DETACH);
  fs::remove(dir);
}

std::vector<std::string> SmallDiskTest::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void SmallDiskTest::Fill() {
  const int fd = ::open(At(OtherProgram).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::vector<char> block(1 << 16, 'x');
  // Large blocks first, then single bytes for the last of it.
  for (size_t size : {block.size(), size_t(1)}) {
    while (::write(fd, block.data(), size) > 0) {
    }
  }
  ::close(fd);
}

long long SmallDiskTest::Free() const {
  struct statvfs status {};
  return ::statvfs(dir.c_str(), &status) == 0 ? static_cast<long long>(status.f_bavail) * status.f_frsize : -1;
}

bool SmallDiskTest::WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

ReserveOf::ReserveOf(long long bytes) { setenv("PROTARION_RECORDING_RESERVE", std::to_string(bytes).c_str(), 1); }

ReserveOf::~ReserveOf() { unsetenv("PROTARION_RECORDING_RESERVE"); }

QImage NoisePicture(int width, int height, int k) {
  std::mt19937 random(unsigned(k) + 1);
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = 0xff000000u | (random() & 0xffffffu);
  }
  return picture;
}

}  // namespace protarion::testing

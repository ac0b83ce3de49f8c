// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_room.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace protarion {
namespace {

// Asks the file system for its size and free space and compares them with a reserve that is to
// stay free. A refusal is a sentence to show, and an empty string means go ahead, also when the
// disk cannot be queried. No figures are kept between calls, so the answer follows the disk as it
// is at that moment.
struct Disk {
  long long size = 0;
  long long free = 0;  // what a program without privileges may still write
  bool known = false;
};

Disk DiskOf(const std::string& folder) {
  struct statvfs status {};
  if (::statvfs(folder.c_str(), &status) != 0) return {};
  const auto unit = static_cast<long long>(status.f_frsize);
  return {static_cast<long long>(status.f_blocks) * unit, static_cast<long long>(status.f_bavail) * unit, true};
}

// Rounds to the nearest million: 1,499,999 gives 1 MB and 1,500,000 gives 2 MB.
std::string Megabytes(long long bytes) { return std::to_string((std::max(0LL, bytes) + 500'000) / 1'000'000) + " MB"; }

long long ReserveOf(const Disk& disk) {
  if (const char* set = std::getenv("PROTARION_RECORDING_RESERVE"); set != nullptr && *set != '\0') {
    char* end = nullptr;
    const long long bytes = std::strtoll(set, &end, 10);
    // A value with anything after its digits, such as 5MB, or below zero falls through to the
    // default.
    if (*end == '\0' && bytes >= 0) return bytes;
  }
  // A disk of 4,000,000,000 bytes keeps 400,000,000 free; above about 10.7 GB the 1 GiB cap holds.
  return std::min(1LL << 30, disk.size / 10);
}

}  // namespace

long long RecordingReserve(const std::string& folder) { return ReserveOf(DiskOf(folder)); }

std::string RoomRefusal(const std::string& folder, long long needed) {
  const Disk disk = DiskOf(folder);
  // A disk that cannot be asked is left to the writes themselves, which keep what is whole.
  if (!disk.known) return {};
  const long long reserve = ReserveOf(disk);
  // With a reserve of 1,000 and 1,500 free, 500 more bytes fit and 501 do not.
  if (disk.free - needed >= reserve) return {};
  return "the video's disk is nearly full: " + Megabytes(disk.free) + " are free, and " + Megabytes(reserve) +
         " stay free for other programs";
}

std::string StartRefusal(const std::string& folder, long long bytesPerMinute) {
  const Disk disk = DiskOf(folder);
  if (!disk.known) return {};
  const long long reserve = ReserveOf(disk);
  if (disk.free - bytesPerMinute >= reserve) return {};
  return "only " + Megabytes(disk.free) + " are free on the video's disk; a minute of recording needs about " +
         Megabytes(bytesPerMinute) + ", and " + Megabytes(reserve) + " stay free for other programs";
}

std::string FileSizeRefusal(long long bytes) {
  // A file of exactly the limit is already refused.
  if (bytes < MaxRecordingFileBytes) return {};
  return "the video has reached 4 GiB, the most a file may hold on many disks";
}

}  // namespace protarion

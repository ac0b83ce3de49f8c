// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_platform.h"

#include <algorithm>
#include <limits>

#include "executable_file.h"

namespace protarion::version {

// Answers each question by opening the file anew and keeping nothing between calls.
// ReadVersionData therefore locates the data again and does not rely on the size VersionDataSize
// reported earlier.
bool ExecutableFilePlatform::IsExecutable(const std::string& fileName) {
  const FileByteSource file(fileName);
  return file.IsOpen() && IsExecutableProgram(file);
}

std::uint32_t ExecutableFilePlatform::VersionDataSize(const std::string& fileName) {
  const FileByteSource file(fileName);
  if (!file.IsOpen()) return 0;
  const auto range = LocateVersionData(file);
  if (!range || range->size > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(range->size);
}

bool ExecutableFilePlatform::ReadVersionData(const std::string& fileName, std::span<std::byte> buffer) {
  const FileByteSource file(fileName);
  if (!file.IsOpen()) return false;
  const auto range = LocateVersionData(file);
  if (!range) return false;
  // A short buffer gets the front of the data; a long one keeps its tail unchanged: 600 bytes into
  // a 512-byte buffer reads 512.
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(range->size, buffer.size()));
  return file.ReadAt(range->offset, buffer.first(length));
}

}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_file.h"

#include <algorithm>

namespace protarion::version {

// Tries the PE lookup first and the ELF lookup only when that finds nothing; the program tests are
// joined in the same order.
bool IsPeOrMzProgram(const ByteSource& file);  // pe_image.cpp
bool IsElfProgram(const ByteSource& file);     // elf_image.cpp

std::optional<FileRange> LocateVersionData(const ByteSource& file) {
  auto range = LocatePeVersionData(file);
  if (!range) range = LocateElfVersionData(file);
  // Cutting only shortens the range, so one inside the file stays inside.
  if (range) range->size = std::min(range->size, kMaxVersionDataSize);
  return range;
}

bool IsExecutableProgram(const ByteSource& file) { return IsPeOrMzProgram(file) || IsElfProgram(file); }

}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the version data inside an executable file, and telling programs from other files.

#include <cstdint>
#include <optional>
#include <string_view>

#include "byte_source.h"

namespace protarion::version {

// The ELF section our build writes the program's version data into.
inline constexpr std::string_view kVersionSectionName = ".protarion_version";

// A version resource's length field has 16 bits, so no real one is larger; a claim beyond that
// is cut to it, and a 2 GiB claim costs no more than a real resource.
inline constexpr std::uint64_t kMaxVersionDataSize = 64 * 1024;

struct FileRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// PE image: the first language of the first name of resource type 16 (RT_VERSION).
std::optional<FileRange> LocatePeVersionData(const ByteSource& file);
// ELF file: the contents of the section named kVersionSectionName.
std::optional<FileRange> LocateElfVersionData(const ByteSource& file);
// Whichever of the two the file is; the range lies inside the file and is at most
// kMaxVersionDataSize long.
std::optional<FileRange> LocateVersionData(const ByteSource& file);

// True for an ELF program (ET_EXEC, or ET_DYN with an interpreter) and for a PE or MZ image
// that is not a DLL; false for everything else.
bool IsExecutableProgram(const ByteSource& file);

}  // namespace protarion::version

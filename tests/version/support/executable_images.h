// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small synthetic PE and ELF images around given version data, for tests and fuzz seeds.
// The PE image has one section holding the resource tree at kPeResourceOffset:
//   +0x00 root directory (one entry: type 16)  -> +0x18 name directory (one entry: 1)
//   -> +0x30 language directory (one entry: 0x809) -> +0x48 data entry -> +0x58 version data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace protarion::version::testing {

inline constexpr std::size_t kPeResourceOffset = 0x200;
inline constexpr std::uint32_t kPeResourceRva = 0x1000;
inline constexpr std::size_t kPeRootEntryTarget = kPeResourceOffset + 0x14;
inline constexpr std::size_t kPeNameEntryTarget = kPeResourceOffset + 0x2C;
inline constexpr std::size_t kPeLanguageEntryTarget = kPeResourceOffset + 0x44;
inline constexpr std::size_t kPeDataEntry = kPeResourceOffset + 0x48;
inline constexpr std::size_t kPeVersionData = kPeResourceOffset + 0x58;

std::vector<std::byte> BuildPeImage(const std::vector<std::byte>& versionData, bool dll = false);

struct ElfImageOptions {
  bool wide = true;
  bool bigEndian = false;
  std::uint16_t type = 3;   // ET_DYN
  bool interpreter = true;  // a PT_INTERP program header, else PT_LOAD
  std::string sectionName = ".protarion_version";
  std::vector<std::byte> sectionData;
};

std::vector<std::byte> BuildElfImage(const ElfImageOptions& options);

void PutU32(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value);

}  // namespace protarion::version::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PE/MZ side of executable_file.h. Layout: DOS header with e_lfanew at 0x3C, "PE\0\0", the COFF
// header, the optional header with its data directories (entry 2 is the resource directory),
// the section table, and the resource tree of directories, entries and data entries.

#include <array>
#include <vector>

#include "executable_file.h"

namespace protarion::version {

namespace {

// Finds the version resource's bytes in a PE image and tells programs from DLLs.
// LocatePeVersionData runs the whole chain: ReadPeHeaders collects the resource RVA and the
// sections, MapRva turns that RVA into a file offset, FindVersionEntry descends the tree, and
// MapRva runs again for the data it names. IsPeOrMzProgram needs only the header half. A step that
// fails gives nullopt, which ends the search.
constexpr std::uint16_t kDllCharacteristic = 0x2000;
constexpr std::uint32_t kVersionResourceType = 16;
constexpr std::uint32_t kSubdirectoryFlag = 0x80000000u;
constexpr std::uint32_t kNameIsStringFlag = 0x80000000u;
constexpr int kResourceLevels = 3;  // type, name, language

// Only the size stored in the file is kept, since MapRva has to find bytes that exist on disk.
struct Section {
  std::uint32_t virtualAddress = 0;
  std::uint32_t rawSize = 0;
  std::uint32_t rawOffset = 0;
};

struct PeHeaders {
  std::uint16_t characteristics = 0;
  // Zero means that the image has no usable resource directory.
  std::uint32_t resourceRva = 0;
  std::vector<Section> sections;
};

// "MZ" read as a little-endian word; a failed read compares unequal, so it needs no check of its
// own.
bool HasMzSignature(const ByteSource& file) { return file.U16(0) == std::optional<std::uint16_t>{0x5A4D}; }

// COFF header offset when the MZ image carries a PE signature.
std::optional<std::uint64_t> CoffHeaderOffset(const ByteSource& file) {
  if (!HasMzSignature(file)) return std::nullopt;
  const auto peOffset = file.U32(0x3C);
  if (!peOffset || file.U32(*peOffset) != std::optional<std::uint32_t>{0x00004550}) return std::nullopt;
  // Widened before the addition, so an e_lfanew near 0xFFFFFFFF cannot wrap to the start of the
  // file.
  return std::uint64_t{*peOffset} + 4;
}

std::optional<PeHeaders> ReadPeHeaders(const ByteSource& file) {
  const auto coff = CoffHeaderOffset(file);
  if (!coff) return std::nullopt;
  const auto sectionCount = file.U16(*coff + 2);
  const auto optionalSize = file.U16(*coff + 16);
  const auto characteristics = file.U16(*coff + 18);
  const std::uint64_t optional = *coff + 20;
  const auto magic = file.U16(optional);
  if (!sectionCount || !optionalSize || !characteristics || !magic) return std::nullopt;

  PeHeaders headers;
  headers.characteristics = *characteristics;
  std::uint64_t countField = 0;
  // PE32 (0x10B) and PE32+ (0x20B) keep the directory count at different offsets, because some
  // PE32+ fields are wider.
  if (*magic == 0x10B)
    countField = 92;
  else if (*magic == 0x20B)
    countField = 108;
  else
    return std::nullopt;
  // Skips the 4-byte count and two 8-byte entries: 92 + 4 + 16 = 112 for PE32, 128 for PE32+.
  const std::uint64_t resourceEntry = countField + 4 + 2 * 8;
  const auto directoryCount = file.U32(optional + countField);
  // An image without this entry is still valid: resourceRva stays 0 and the headers are returned,
  // which IsPeOrMzProgram relies on.
  if (directoryCount && *directoryCount > 2 && resourceEntry + 8 <= *optionalSize) {
    headers.resourceRva = file.U32(optional + resourceEntry).value_or(0);
  }

  const std::uint64_t table = optional + *optionalSize;
  // Checking the whole table once is what allows the loop to dereference its reads unchecked.
  if (!file.Contains(table, std::uint64_t{*sectionCount} * 40)) return std::nullopt;
  for (std::uint16_t i = 0; i < *sectionCount; ++i) {
    const std::uint64_t entry = table + std::uint64_t{i} * 40;
    headers.sections.push_back({*file.U32(entry + 12), *file.U32(entry + 16), *file.U32(entry + 20)});
  }
  return headers;
}

// Maps an RVA range to a file range that lies inside one section's raw data and the file.
std::optional<std::uint64_t> MapRva(const ByteSource& file, const PeHeaders& headers, std::uint32_t rva,
                                    std::uint64_t length) {
  for (const Section& s : headers.sections) {
    if (rva < s.virtualAddress) continue;
    const std::uint64_t into = rva - s.virtualAddress;
    // Subtracting avoids overflow in the range test. With virtualAddress 0x1000, rawSize 0x200 and
    // rawOffset 0x400, RVA 0x11F0 and length 16 just fit and map to 0x5F0; length 17 does not.
    if (into > s.rawSize || length > s.rawSize - into) continue;
    const std::uint64_t offset = std::uint64_t{s.rawOffset} + into;
    if (file.Contains(offset, length)) return offset;
  }
  return std::nullopt;
}

struct DirectoryEntry {
  std::uint32_t name = 0;
  std::uint32_t target = 0;
};

std::optional<DirectoryEntry> ReadEntry(const ByteSource& file, std::uint64_t directory,
                                        std::uint32_t index) {
  const std::uint64_t entry = directory + 16 + std::uint64_t{index} * 8;
  const auto name = file.U32(entry);
  const auto target = file.U32(entry + 4);
  if (!name || !target) return std::nullopt;
  return DirectoryEntry{*name, *target};
}

// Type 16 in the root directory, then the first entry at each further level.
std::optional<DirectoryEntry> FindVersionEntry(const ByteSource& file, std::uint64_t root,
                                               std::uint64_t directory, int level,
                                               std::vector<std::uint64_t>& visited) {
  // A directory reached a second time means that the tree loops back on itself.
  for (const std::uint64_t seen : visited) {
    if (seen == directory) return std::nullopt;
  }
  visited.push_back(directory);
  const auto named = file.U16(directory + 12);
  const auto numbered = file.U16(directory + 14);
  if (!named || !numbered) return std::nullopt;
  const std::uint32_t count = std::uint32_t{*named} + *numbered;
  // Named and numbered entries form one array behind the 16-byte directory header, so a single
  // check covers both.
  if (!file.Contains(directory + 16, std::uint64_t{count} * 8)) return std::nullopt;

  std::optional<DirectoryEntry> chosen;
  if (level == 0) {
    for (std::uint32_t i = 0; i < count && !chosen; ++i) {
      const auto entry = ReadEntry(file, directory, i);
      if (entry && (entry->name & kNameIsStringFlag) == 0 && entry->name == kVersionResourceType)
        chosen = entry;
    }
  } else if (count > 0) {
    chosen = ReadEntry(file, directory, 0);
  }
  if (!chosen) return std::nullopt;

  const bool isDirectory = (chosen->target & kSubdirectoryFlag) != 0;
  const bool isLast = level == kResourceLevels - 1;
  // Levels 0 and 1 must lead to a directory and level 2 to a data entry; equality catches both
  // mismatches.
  if (isDirectory == isLast) return std::nullopt;  // directories above the language level only
  if (isLast) return chosen;
  // Targets count from the root of the tree, not from the current directory, so root is passed
  // down unchanged.
  return FindVersionEntry(file, root, root + (chosen->target & ~kSubdirectoryFlag), level + 1, visited);
}

}  // namespace

std::optional<FileRange> LocatePeVersionData(const ByteSource& file) {
  const auto headers = ReadPeHeaders(file);
  if (!headers || headers->resourceRva == 0) return std::nullopt;
  const auto root = MapRva(file, *headers, headers->resourceRva, 16);
  if (!root) return std::nullopt;
  std::vector<std::uint64_t> visited;
  const auto entry = FindVersionEntry(file, *root, *root, 0, visited);
  if (!entry) return std::nullopt;
  // The subdirectory flag is known to be clear here, so the target serves directly as an offset
  // from the root.
  const std::uint64_t dataEntry = *root + entry->target;
  const auto dataRva = file.U32(dataEntry);
  const auto dataSize = file.U32(dataEntry + 4);
  if (!dataRva || !dataSize) return std::nullopt;
  // Unlike the tree's own offsets, the data entry holds an RVA, hence the second mapping.
  const auto offset = MapRva(file, *headers, *dataRva, *dataSize);
  if (!offset) return std::nullopt;
  return FileRange{*offset, *dataSize};
}

bool IsPeOrMzProgram(const ByteSource& file) {
  if (!HasMzSignature(file)) return false;
  if (!CoffHeaderOffset(file)) return true;  // a plain MZ (DOS) program
  // From here on the PE signature is present, so unreadable headers mean false, not a DOS program.
  const auto headers = ReadPeHeaders(file);
  return headers && (headers->characteristics & kDllCharacteristic) == 0;
}

}  // namespace protarion::version

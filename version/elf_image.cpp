// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ELF side of executable_file.h, for both classes (32/64-bit) and both byte orders.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "executable_file.h"

namespace protarion::version {

namespace {

constexpr std::uint16_t kTypeExecutable = 2;
constexpr std::uint16_t kTypeShared = 3;
constexpr std::uint32_t kProgramInterpreter = 3;
constexpr std::uint32_t kSectionNoBits = 8;
constexpr std::uint16_t kSectionIndexEscape = 0xFFFF;
// Bounds on what a real program has, so that a hostile header cannot make us read or scan for
// long: a program's section count fits the header's 16-bit field (only relocatable objects need
// the extended count), its header tables are a few kilobytes, and its section names a few more.
constexpr std::uint64_t kMaxSections = 0xFFFF;
constexpr std::uint64_t kMaxTableBytes = kMaxSections * 64;
constexpr std::uint64_t kMaxNameBytes = 4u << 20;

struct ElfReader {
  const ByteSource& file;
  bool wide = false;
  bool bigEndian = false;

  std::optional<std::uint16_t> Half(std::uint64_t offset) const { return file.U16(offset, bigEndian); }
  std::optional<std::uint32_t> Word(std::uint64_t offset) const { return file.U32(offset, bigEndian); }
  // An address or offset field: 4 bytes in 32-bit files, 8 in 64-bit files.
  std::optional<std::uint64_t> Address(std::uint64_t offset) const {
    if (wide) return file.U64(offset, bigEndian);
    if (auto v = file.U32(offset, bigEndian)) return *v;
    return std::nullopt;
  }
};

std::optional<ElfReader> OpenElf(const ByteSource& file) {
  std::array<std::byte, 6> ident{};
  if (!file.ReadAt(0, ident)) return std::nullopt;
  if (ident[0] != std::byte{0x7F} || ident[1] != std::byte{'E'} || ident[2] != std::byte{'L'} ||
      ident[3] != std::byte{'F'}) {
    return std::nullopt;
  }
  const auto elfClass = std::to_integer<int>(ident[4]);
  const auto encoding = std::to_integer<int>(ident[5]);
  if ((elfClass != 1 && elfClass != 2) || (encoding != 1 && encoding != 2)) return std::nullopt;
  return ElfReader{file, elfClass == 2, encoding == 2};
}

// A whole header table, read in one go; nothing when it is larger than kMaxTableBytes or does not
// lie inside the file.
std::optional<std::vector<std::byte>> ReadTable(const ByteSource& file, std::uint64_t offset,
                                                std::uint64_t count, std::uint64_t entrySize) {
  if (entrySize == 0 || count > kMaxTableBytes / entrySize) return std::nullopt;
  std::vector<std::byte> table(count * entrySize);
  if (!file.ReadAt(offset, table)) return std::nullopt;
  return table;
}

struct SectionHeader {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint32_t link = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

std::optional<SectionHeader> ReadSection(const ElfReader& elf, std::uint64_t table, std::uint64_t entrySize,
                                         std::uint64_t index) {
  const std::uint64_t at = table + index * entrySize;
  SectionHeader h;
  const auto name = elf.Word(at);
  const auto type = elf.Word(at + 4);
  const auto offset = elf.Address(at + (elf.wide ? 24 : 16));
  const auto size = elf.Address(at + (elf.wide ? 32 : 20));
  const auto link = elf.Word(at + (elf.wide ? 40 : 24));
  if (!name || !type || !offset || !size || !link) return std::nullopt;
  return SectionHeader{*name, *type, *link, *offset, *size};
}

// Whether the NUL-terminated name at nameOffset in the section-name table is wanted.
bool NameEquals(std::span<const std::byte> names, std::uint32_t nameOffset, std::string_view wanted) {
  if (nameOffset >= names.size() || wanted.size() + 1 > names.size() - nameOffset) return false;
  const auto* at = reinterpret_cast<const char*>(names.data()) + nameOffset;
  return std::string_view(at, wanted.size()) == wanted && at[wanted.size()] == '\0';
}

}  // namespace

std::optional<FileRange> LocateElfVersionData(const ByteSource& file) {
  const auto elf = OpenElf(file);
  if (!elf) return std::nullopt;
  const auto table = elf->Address(elf->wide ? 0x28 : 0x20);
  const auto entrySize = elf->Half(elf->wide ? 0x3A : 0x2E);
  const auto count16 = elf->Half(elf->wide ? 0x3C : 0x30);
  const auto namesIndex16 = elf->Half(elf->wide ? 0x3E : 0x32);
  const std::uint64_t minimumEntry = elf->wide ? 64 : 40;
  if (!table || !entrySize || !count16 || !namesIndex16 || *table == 0 || *entrySize < minimumEntry) {
    return std::nullopt;
  }
  // Files with very many sections keep the count and the name-table index in section 0.
  std::uint64_t count = *count16;
  std::uint64_t namesIndex = *namesIndex16;
  if (count == 0 || namesIndex == kSectionIndexEscape) {
    const auto first = ReadSection(*elf, *table, *entrySize, 0);
    if (!first) return std::nullopt;
    if (count == 0) count = first->size;
    if (namesIndex == kSectionIndexEscape) namesIndex = first->link;
  }
  if (namesIndex >= count || count > kMaxSections) return std::nullopt;
  // The section table is read once and scanned in memory.
  const auto rawTable = ReadTable(file, *table, count, *entrySize);
  if (!rawTable) return std::nullopt;
  const MemoryByteSource tableBytes(*rawTable);
  const ElfReader sections{tableBytes, elf->wide, elf->bigEndian};
  const auto names = ReadSection(sections, 0, *entrySize, namesIndex);
  if (!names || names->type == kSectionNoBits || !file.Contains(names->offset, names->size))
    return std::nullopt;
  std::vector<std::byte> nameBytes(std::min(names->size, kMaxNameBytes));
  if (!file.ReadAt(names->offset, nameBytes)) return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto section = ReadSection(sections, 0, *entrySize, i);
    if (!section || !NameEquals(nameBytes, section->name, kVersionSectionName)) continue;
    if (section->type == kSectionNoBits || !file.Contains(section->offset, section->size))
      return std::nullopt;
    return FileRange{section->offset, section->size};
  }
  return std::nullopt;
}

bool IsElfProgram(const ByteSource& file) {
  const auto elf = OpenElf(file);
  if (!elf) return false;
  const auto type = elf->Half(16);
  if (type == std::optional<std::uint16_t>{kTypeExecutable}) return true;
  if (type != std::optional<std::uint16_t>{kTypeShared}) return false;
  const auto table = elf->Address(elf->wide ? 0x20 : 0x1C);
  const auto entrySize = elf->Half(elf->wide ? 0x36 : 0x2A);
  const auto count = elf->Half(elf->wide ? 0x38 : 0x2C);
  if (!table || !entrySize || !count || *entrySize < 4) return false;
  const auto rawTable = ReadTable(file, *table, *count, *entrySize);
  if (!rawTable) return false;
  const MemoryByteSource tableBytes(*rawTable);
  for (std::uint64_t i = 0; i < *count; ++i) {
    if (tableBytes.U32(i * *entrySize, elf->bigEndian) == std::optional<std::uint32_t>{kProgramInterpreter})
      return true;
  }
  return false;
}

}  // namespace protarion::version

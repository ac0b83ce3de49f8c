// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "executable_images.h"

#include <algorithm>

namespace protarion::version::testing {

namespace {

// Builds small PE and ELF files in memory, field by field. ImageWriter grows its buffer with zeros
// whenever a write ends past it, so the builders can write fields out of order and leave unset
// ones zero. Its byte order is fixed at construction: little-endian for PE, chosen by the options
// for ELF. PutU32 works on a finished buffer instead and overwrites four bytes in place.
class ImageWriter {
 public:
  explicit ImageWriter(bool bigEndian) : bigEndian_(bigEndian) {}
  std::vector<std::byte> bytes;

  void Put(std::size_t offset, std::uint64_t value, int size) {
    if (bytes.size() < offset + size) bytes.resize(offset + size);
    for (int i = 0; i < size; ++i) {
      // The shift picks the byte for position i: with size 4, i = 0 takes bits 24 to 31 in
      // big-endian order and bits 0 to 7 in little-endian order.
      const int shift = 8 * (bigEndian_ ? size - 1 - i : i);
      bytes[offset + i] = static_cast<std::byte>((value >> shift) & 0xFF);
    }
  }
  void PutBytes(std::size_t offset, const std::vector<std::byte>& data) {
    if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size());
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  void PutText(std::size_t offset, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) Put(offset + i, static_cast<unsigned char>(text[i]), 1);
  }

 private:
  bool bigEndian_;
};

}  // namespace

// Writes little-endian whatever the image's own order. The four bytes must already exist, since
// nothing is resized here.
void PutU32(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

std::vector<std::byte> BuildPeImage(const std::vector<std::byte>& versionData, bool dll) {
  ImageWriter w(false);
  w.PutText(0, "MZ");
  // The field at 0x3C holds the offset of the PE signature, which here follows the 64-byte DOS
  // header directly.
  w.Put(0x3C, 0x40, 4);
  w.PutText(0x40, std::string("PE\0\0", 4));
  const std::size_t coff = 0x44;
  w.Put(coff, 0x8664, 2);                      // machine
  w.Put(coff + 2, 1, 2);                       // one section
  w.Put(coff + 16, 0xF0, 2);                   // optional header size
  w.Put(coff + 18, dll ? 0x2022 : 0x0022, 2);  // characteristics
  const std::size_t optional = coff + 20;
  w.Put(optional, 0x20B, 2);     // PE32+
  w.Put(optional + 108, 16, 4);  // data directories
  const std::uint32_t resourceSize = static_cast<std::uint32_t>(0x58 + versionData.size());
  // Directory entries take 8 bytes each and resources have index 2, so this address lands at
  // optional + 128.
  w.Put(optional + 112 + 2 * 8, kPeResourceRva, 4);
  w.Put(optional + 112 + 2 * 8 + 4, resourceSize, 4);
  const std::size_t section = optional + 0xF0;
  w.PutText(section, ".rsrc");
  w.Put(section + 8, resourceSize, 4);
  w.Put(section + 12, kPeResourceRva, 4);
  w.Put(section + 16, resourceSize, 4);
  w.Put(section + 20, kPeResourceOffset, 4);

  const std::size_t r = kPeResourceOffset;
  w.Put(r + 14, 1, 2);
  w.Put(r + 16, 16, 4);
  // The high bit marks the target as a subdirectory, and the rest is its offset from the start of
  // the tree. The language entry leaves the bit clear because it leads to a data entry.
  w.Put(r + 20, 0x80000000u | 0x18, 4);
  w.Put(r + 0x18 + 14, 1, 2);
  w.Put(r + 0x18 + 16, 1, 4);
  w.Put(r + 0x18 + 20, 0x80000000u | 0x30, 4);
  w.Put(r + 0x30 + 14, 1, 2);
  w.Put(r + 0x30 + 16, 0x809, 4);
  w.Put(r + 0x30 + 20, 0x48, 4);
  // Unlike the offsets above, a data entry holds an RVA, hence the section's address is added.
  w.Put(r + 0x48, kPeResourceRva + 0x58, 4);
  w.Put(r + 0x48 + 4, versionData.size(), 4);
  w.PutBytes(kPeVersionData, versionData);
  return w.bytes;
}

std::vector<std::byte> BuildElfImage(const ElfImageOptions& o) {
  ImageWriter w(o.bigEndian);
  const std::size_t address = o.wide ? 8 : 4;
  const std::size_t headerSize = o.wide ? 64 : 52;
  const std::size_t programSize = o.wide ? 56 : 32;
  const std::size_t sectionSize = o.wide ? 64 : 40;
  w.PutText(0,
            "\x7F"
            "ELF");
  w.Put(4, o.wide ? 2 : 1, 1);
  w.Put(5, o.bigEndian ? 2 : 1, 1);
  w.Put(6, 1, 1);
  w.Put(16, o.type, 2);
  w.Put(18, o.wide ? 62 : 3, 2);
  w.Put(20, 1, 4);

  const std::size_t program = headerSize;
  w.Put(program, o.interpreter ? 3 : 1, 4);
  const std::size_t data = program + programSize;
  w.PutBytes(data, o.sectionData);
  const std::string names = std::string("\0", 1) + o.sectionName + std::string("\0.shstrtab\0", 11);
  const std::size_t namesAt = data + o.sectionData.size();
  w.PutText(namesAt, names);
  // Rounds up to a multiple of 8, so 0x135 becomes 0x138.
  const std::size_t table = (namesAt + names.size() + 7) & ~std::size_t{7};

  const auto putSection = [&](int index, std::uint32_t name, std::uint32_t type, std::size_t offset,
                              std::size_t size) {
    const std::size_t at = table + index * sectionSize;
    w.Put(at, name, 4);
    w.Put(at + 4, type, 4);
    w.Put(at + (o.wide ? 24 : 16), offset, static_cast<int>(address));
    w.Put(at + (o.wide ? 32 : 20), size, static_cast<int>(address));
  };
  putSection(0, 0, 0, 0, 0);
  putSection(1, 1, 1, data, o.sectionData.size());
  // The name offset skips the leading NUL, the section name and its NUL: the default name has 18
  // characters, which gives 20.
  putSection(2, static_cast<std::uint32_t>(2 + o.sectionName.size()), 3, namesAt, names.size());
  // Touches the last byte of the third header, so that the buffer covers the whole table although
  // the fields set above end earlier.
  w.Put(table + 3 * sectionSize - 1, 0, 1);

  w.Put(o.wide ? 0x20 : 0x1C, program, static_cast<int>(address));  // e_phoff
  w.Put(o.wide ? 0x28 : 0x20, table, static_cast<int>(address));    // e_shoff
  w.Put(o.wide ? 0x34 : 0x28, headerSize, 2);                       // e_ehsize
  w.Put(o.wide ? 0x36 : 0x2A, programSize, 2);
  w.Put(o.wide ? 0x38 : 0x2C, 1, 2);
  w.Put(o.wide ? 0x3A : 0x2E, sectionSize, 2);
  w.Put(o.wide ? 0x3C : 0x30, 3, 2);
  w.Put(o.wide ? 0x3E : 0x32, 2, 2);  // e_shstrndx
  return w.bytes;
}

}  // namespace protarion::version::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Locating version data in synthetic PE and ELF images, and the executable test.

#include <gtest/gtest.h>

#include "executable_file.h"
#include "executable_images.h"

namespace protarion::version {
namespace {

using testing::BuildElfImage;
using testing::BuildPeImage;
using testing::ElfImageOptions;
using testing::PutU32;

// Builds small PE and ELF images in memory, hands them to the locator and the program check
// through MemoryByteSource, and compares the results. Broken input is derived from a good image,
// either by overwriting one 32-bit field or by cutting the end off, so a wrong result points at
// that one change. These eight bytes are the payload placed in the images; they all differ, so a
// range shifted by even one byte does not compare equal.
const std::vector<std::byte> kVersionData{std::byte{1}, std::byte{2}, std::byte{3}, std::byte{4},
                                          std::byte{5}, std::byte{6}, std::byte{7}, std::byte{8}};

// The range returned counts from the start of the image, not from the start of a section.
std::optional<FileRange> Locate(const std::vector<std::byte>& image) {
  return LocateVersionData(MemoryByteSource(image));
}

bool IsProgram(const std::vector<std::byte>& image) { return IsExecutableProgram(MemoryByteSource(image)); }

TEST(ExecutableFileTest, FindsPeResourceData) {
  const auto range = Locate(BuildPeImage(kVersionData));
  ASSERT_TRUE(range);
  EXPECT_EQ(range->offset, testing::kPeVersionData);
  EXPECT_EQ(range->size, kVersionData.size());
}

TEST(ExecutableFileTest, RejectsBrokenResourceTrees) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::uint32_t value;
  };
  // Tree targets count from the start of the resource data, and the high bit marks a directory. A
  // directory with one entry takes 16 + 8 = 24 bytes, so the root is at 0, the name directory at
  // 0x18, the language directory at 0x30 and the data entry at 0x48. The first two targets with
  // the high bit make loops that the search must leave. At offset 12 two 16-bit counts share the
  // word: 0xFFFF0000 means no named entries and 65,535 numbered ones.
  const Case cases[] = {
      {"root entry points to the root itself", testing::kPeRootEntryTarget, 0x80000000u},
      {"name entry points back to the name directory", testing::kPeNameEntryTarget, 0x80000018u},
      {"name entry points to the root", testing::kPeNameEntryTarget, 0x80000000u},
      {"language entry is a directory", testing::kPeLanguageEntryTarget, 0x80000030u},
      {"type entry is data", testing::kPeRootEntryTarget, 0x48},
      {"directory beyond the file", testing::kPeNameEntryTarget, 0x8FFFFFF0u},
      {"no type 16", testing::kPeResourceOffset + 16, 6},
      {"type given by name", testing::kPeResourceOffset + 16, 0x80000010u},
      {"data outside every section", testing::kPeDataEntry, 0x7000},
      {"data longer than the section", testing::kPeDataEntry + 4, 0x1000},
      {"data size near 4 GiB", testing::kPeDataEntry + 4, 0xFFFFFFFFu},
      {"entry count beyond the file", testing::kPeResourceOffset + 12, 0xFFFF0000u},
      {"PE header beyond the file", 0x3C, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh image, so faults do not add up.
    auto image = BuildPeImage(kVersionData);
    PutU32(image, c.offset, c.value);
    EXPECT_EQ(Locate(image), std::nullopt) << c.name;
  }
}

TEST(ExecutableFileTest, TruncatedImagesAreHandled) {
  for (const bool pe : {true, false}) {
    const auto image = pe ? BuildPeImage(kVersionData) : BuildElfImage({.sectionData = kVersionData});
    // Every length from 0 to one byte short of the whole image is tried, which puts the cut inside
    // each header and table once.
    for (std::size_t size = 0; size < image.size(); ++size) {
      const std::vector<std::byte> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size));
      const auto range = Locate(cut);
      // Finding nothing is fine, and so is a range that still lies wholly within the bytes left;
      // only a range past the end fails.
      EXPECT_TRUE(!range || range->offset + range->size <= size) << size;
    }
  }
}

TEST(ExecutableFileTest, FindsElfSectionInEveryClassAndByteOrder) {
  for (const bool wide : {true, false}) {
    for (const bool bigEndian : {false, true}) {
      const auto image = BuildElfImage({.wide = wide, .bigEndian = bigEndian, .sectionData = kVersionData});
      const auto range = Locate(image);
      ASSERT_TRUE(range) << wide << bigEndian;
      EXPECT_EQ(range->size, kVersionData.size());
      // The offset depends on the class and the layout, so the bytes found are compared instead of
      // a fixed position.
      EXPECT_TRUE(std::equal(kVersionData.begin(), kVersionData.end(),
                             image.begin() + static_cast<std::ptrdiff_t>(range->offset)));
    }
  }
  // One name has a character more than .protarion_version, the other one less; a comparison of
  // prefixes only would accept one of them.
  EXPECT_EQ(Locate(BuildElfImage({.sectionName = ".protarion_versionX", .sectionData = kVersionData})),
            std::nullopt);
  EXPECT_EQ(Locate(BuildElfImage({.sectionName = ".protarion_versio", .sectionData = kVersionData})),
            std::nullopt);
}

TEST(ExecutableFileTest, TellsProgramsFromOtherFiles) {
  struct Case {
    const char* name;
    std::vector<std::byte> image;
    bool program;
  };
  const std::vector<std::byte> mz{std::byte{'M'}, std::byte{'Z'}, std::byte{0}, std::byte{0}};
  const std::vector<std::byte> text{std::byte{'t'}, std::byte{'e'}, std::byte{'x'}, std::byte{'t'}};
  // ET_DYN is used both for position-independent programs and for shared libraries, and the
  // interpreter tells them apart. It does not decide alone: ET_EXEC counts without one, and a core
  // file is refused even with one. The plain MZ case has only four bytes, too few to hold a PE
  // header offset at 0x3C, and still counts as a program.
  const Case cases[] = {
      {"PE program", BuildPeImage(kVersionData), true},
      {"PE DLL", BuildPeImage(kVersionData, true), false},
      {"plain MZ program", mz, true},
      {"ELF ET_EXEC", BuildElfImage({.type = 2, .interpreter = false, .sectionData = {}}), true},
      {"ELF ET_DYN with interpreter", BuildElfImage({.type = 3, .interpreter = true, .sectionData = {}}),
       true},
      {"ELF 32-bit big-endian ET_DYN with interpreter",
       BuildElfImage({.wide = false, .bigEndian = true, .sectionData = {}}), true},
      {"ELF shared library", BuildElfImage({.type = 3, .interpreter = false, .sectionData = {}}), false},
      {"ELF object file", BuildElfImage({.type = 1, .interpreter = false, .sectionData = {}}), false},
      {"ELF core file", BuildElfImage({.type = 4, .interpreter = true, .sectionData = {}}), false},
      {"text", text, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsProgram(c.image), c.program) << c.name;
}

}  // namespace
}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PE files made by binutils' resource compiler and linker, read from disk.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "executable_file.h"
#include "file_platform.h"
#include "version_data.h"

namespace protarion::version {
namespace {

// The file itself answers everything but the type name, which the desktop supplies elsewhere.
class FilePlatformWithTypeName final : public ExecutableFilePlatform {
 public:
  bool QueryTypeName(const std::string&, std::string& typeName) override {
    typeName = "type";
    return true;
  }
};

std::string PeFile(const std::string& name) { return std::string(VERSION_TEST_PE_DIR) + "/" + name; }

// Reads from the file alone, with a fixed type name, so that whole records can be compared
// whatever the desktop calls the type.
TFileVersionInfo ReadFile(const std::string& path) {
  FilePlatformWithTypeName platform;
  TFileVersionInfo info;
  ReadFileVersionInfo(path, info, platform);
  return info;
}

// The starting point of the expected records, and the complete result for a file that yields no
// version fields.
TFileVersionInfo OnlyTypeName() {
  TFileVersionInfo info;
  info.FileType = "type";
  return info;
}

TEST(WindresFilesTest, ReadsAProgramWithTwoTranslations) {
  TFileVersionInfo expected = OnlyTypeName();
  expected.CompanyName = "Example Works";
  expected.FileDescription = "Test program";
  expected.FileVersion = "2.7.1.8";
  expected.InternalName = "app";
  expected.LegalCopyRight = "Copyright (C) Example Works";
  expected.LegalTradeMarks = "Example(TM)";
  expected.OriginalFileName = "app.exe";
  expected.ProductVersion = "2.7";
  expected.SpecialBuildStr = "special";
  expected.PrivateBuildStr = "built by the test";
  expected.FileFunction = "Application";
  expected.DebugBuild = true;
  expected.PrivateBuild = true;
  EXPECT_EQ(ReadFile(PeFile("app.exe")), expected);
}

TEST(WindresFilesTest, ReadsVarFileInfoBeforeStringFileInfo) {
  TFileVersionInfo expected = OnlyTypeName();
  expected.FileVersion = "1.0";
  expected.ProductName = "Driver";
  expected.FileFunction = "Communications Driver";
  expected.PreRelease = true;
  expected.SpecialBuild = true;
  EXPECT_EQ(ReadFile(PeFile("driver.exe")), expected);
}

TEST(WindresFilesTest, NonProgramsAndProgramsWithoutVersionGiveOnlyTheTypeName) {
  // The three give the same record for different reasons. The DLL does carry version data, as the
  // last check shows, yet the reader reports only its type.
  for (const std::string& path :
       {PeFile("app.dll"), PeFile("no_version.exe"), std::string(VERSION_TEST_DATA_DIR) + "/document.txt"}) {
    EXPECT_EQ(ReadFile(path), OnlyTypeName()) << path;
  }
  EXPECT_TRUE(LocateVersionData(FileByteSource(PeFile("app.dll"))));  // the DLL has the data
}

TEST(WindresFilesTest, TruncatedCopiesNeverYieldDataOutsideThem) {
  std::ifstream in(PeFile("app.exe"), std::ios::binary);
  const std::vector<char> raw{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::byte> image(raw.size());
  std::transform(raw.begin(), raw.end(), image.begin(), [](char c) { return static_cast<std::byte>(c); });
  const auto whole = LocateVersionData(MemoryByteSource(image));
  // Without data in the uncut file, the loop below could skip every size and pass without having
  // checked a range.
  ASSERT_TRUE(whole);
  // Steps through the lengths 0, 7, 14 and so on, so the cuts fall inside fields as well as
  // between them.
  for (std::size_t size = 0; size < image.size(); size += 7) {
    // The cut is a view into image, not a copy, so image must stay unchanged and alive while it is
    // used.
    const std::span<const std::byte> cut(image.data(), size);
    const auto range = LocateVersionData(MemoryByteSource(cut));
    // Finding nothing is a valid outcome for a cut that has lost headers or part of the resource
    // tree.
    if (!range) continue;
    // This has to hold before the next line, because subspan is undefined for a range that reaches
    // past the span.
    ASSERT_LE(range->offset + range->size, size);
    (void)QueryFixedFileInfo(cut.subspan(range->offset, range->size));
  }
}

}  // namespace
}  // namespace protarion::version

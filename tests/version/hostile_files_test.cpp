// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files made to keep the reader busy: very many ELF sections, an extended section count in the
// millions, a PE resource that claims 2 GiB. The reader must bound its work on each; the work is
// measured as the bytes and read calls the process makes (/proc/self/io), not as time. Reads go
// through a stream buffer, so every small read costs a few kilobytes and one call.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "executable_images.h"
#include "file_platform.h"
#include "version_writer.h"

namespace protarion::version {
namespace {

namespace fs = std::filesystem;
using testing::BuildElfImage;
using testing::BuildPeImage;
using testing::ElfImageOptions;

class FilesOnly final : public ExecutableFilePlatform {
 public:
  bool QueryTypeName(const std::string&, std::string&) override { return false; }
};

struct ReadWork {
  std::uint64_t bytes = 0;
  std::uint64_t calls = 0;
};

ReadWork ProcessReads() {
  std::ifstream io("/proc/self/io");
  ReadWork work;
  for (std::string key; io >> key;) {
    std::uint64_t value = 0;
    io >> value;
    if (key == "rchar:") work.bytes = value;
    if (key == "syscr:") work.calls = value;
  }
  return work;
}

std::vector<std::byte> VersionData() {
  FixedFileInfo fixed;
  fixed.dwFileType = 1;
  return WriteVersionResource({fixed, 0x0809, 0x04E4, {{"FileVersion", "1.5.0.0"}}});
}

std::uint64_t Get(const std::vector<std::byte>& bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint64_t>(bytes[at + i]);
  return value;
}

void Put(std::vector<std::byte>& bytes, std::size_t at, std::uint64_t value, int size) {
  if (bytes.size() < at + size) bytes.resize(at + size);
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

// A 64-bit ELF program whose section table holds `written` headers, the version section and the
// name table last, and whose header claims `claimed` sections through the extended count kept in
// section 0. File size: the headers written, or what the claim needs (the rest a hole).
struct ElfFile {
  std::vector<std::byte> bytes;
  std::uint64_t size = 0;
};

ElfFile ElfWithManySections(std::uint64_t claimed, std::uint64_t written) {
  ElfImageOptions options;
  options.sectionData = VersionData();
  std::vector<std::byte> image = BuildElfImage(options);
  const std::size_t oldTable = Get(image, 0x28, 8);
  std::vector<std::byte> version(image.begin() + oldTable + 64, image.begin() + oldTable + 128);
  std::vector<std::byte> names(image.begin() + oldTable + 128, image.begin() + oldTable + 192);
  const std::size_t table = (image.size() + 63) & ~std::size_t{63};
  image.resize(table + written * 64);
  for (std::uint64_t i = 1; i + 2 < written; ++i) std::copy(names.begin(), names.end(), image.begin() + table + i * 64);
  std::copy(version.begin(), version.end(), image.begin() + table + (written - 2) * 64);
  std::copy(names.begin(), names.end(), image.begin() + table + (written - 1) * 64);
  Put(image, table + 32, claimed, 8);           // section 0: the extended count
  Put(image, table + 40, written - 1, 4);       // section 0: the name table's index
  Put(image, 0x28, table, 8);                   // e_shoff
  Put(image, 0x3C, claimed < 0xFF00 ? claimed : 0, 2);
  Put(image, 0x3E, 0xFFFF, 2);                  // the name table's index is in section 0
  const std::uint64_t size = std::max<std::uint64_t>(image.size(), table + claimed * 64);
  return {image, size};
}

// A PE program whose version resource claims `claimed` bytes; the file is long enough to hold them.
ElfFile PeClaiming(std::uint32_t claimed) {
  std::vector<std::byte> image = BuildPeImage(VersionData());
  const std::size_t section = 0x44 + 20 + 0xF0;
  Put(image, section + 8, claimed + 0x58, 4);   // virtual size
  Put(image, section + 16, claimed + 0x58, 4);  // raw size
  Put(image, testing::kPeDataEntry + 4, claimed, 4);
  return {image, testing::kPeVersionData + claimed};
}

class HostileFiles : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(path_); }

  // Writes the file (holes where nothing was written) and reads it, measuring the work.
  TFileVersionInfo ReadAndMeasure(const ElfFile& file, const char* name) {
    path_ = fs::path(::testing::TempDir()) / ("protarion-hostile-" + std::to_string(getpid()));
    {
      std::ofstream out(path_, std::ios::binary);
      out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    }
    EXPECT_EQ(truncate(path_.c_str(), static_cast<off_t>(file.size)), 0);
    FilesOnly platform;
    TFileVersionInfo info;
    const ReadWork before = ProcessReads();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    ReadFileVersionInfo(path_, info, platform);
    const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const auto took = std::chrono::steady_clock::now() - start;
    const ReadWork after = ProcessReads();
    work_ = {after.bytes - before.bytes, after.calls - before.calls};
    std::printf("%s: %.1f ms (%.1f ms processor), %llu bytes in %llu reads\n", name,
                std::chrono::duration<double, std::milli>(took).count(), cpu,
                static_cast<unsigned long long>(work_.bytes), static_cast<unsigned long long>(work_.calls));
    return info;
  }

  fs::path path_;
  ReadWork work_;
};

TEST_F(HostileFiles, ManySectionsAreReadInOnePass) {
  // 65,534 headers in 4 MiB; the version section is the second last.
  const ElfFile file = ElfWithManySections(65534, 65534);
  EXPECT_EQ(ReadAndMeasure(file, "65,534 sections").FileVersion, "1.5.0.0");
  // The size query and the read each read the table once.
  EXPECT_LE(work_.bytes, 2 * file.size + (1u << 20));
  EXPECT_LE(work_.calls, 200u);
}

TEST_F(HostileFiles, SectionCountsBeyondWhatAProgramHasAreGivenUp) {
  for (const std::uint64_t claimed : {std::uint64_t{65536}, std::uint64_t{83'000'000}}) {
    SCOPED_TRACE(claimed);
    const TFileVersionInfo info = ReadAndMeasure(ElfWithManySections(claimed, 16), "extended section count");
    EXPECT_EQ(info, TFileVersionInfo{});
    EXPECT_LE(work_.bytes, 1u << 20);
    EXPECT_LE(work_.calls, 200u);
  }
}

TEST_F(HostileFiles, AVersionResourceClaimingTwoGigabytesIsReadAsAtMost64KiB) {
  const TFileVersionInfo info = ReadAndMeasure(PeClaiming(0x7FFF0000), "2 GiB resource claim");
  EXPECT_EQ(info.FileVersion, "1.5.0.0");
  EXPECT_EQ(info.FileFunction, "Application");
  EXPECT_LE(work_.bytes, 1u << 20);
  EXPECT_LE(work_.calls, 200u);
}

}  // namespace
}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ReadFileVersionInfo through a platform whose every step can be made to fail.

#include <gtest/gtest.h>

#include <algorithm>

#include "file_version_info.h"
#include "version_writer.h"

namespace protarion::version {
namespace {

// Runs ReadFileVersionInfo against a platform held in memory, so that each step, from the type
// name to the size and the read, can fail on its own. A test fills FakePlatform's fields, usually
// with a resource made by the version writer, calls Read, and compares the whole record with
// FullRecord or a changed copy of it. Read hands over a record that is already full, which makes
// anything left uncleared show up as a difference. The last test covers the file type descriptions
// directly, without a platform.
class FakePlatform final : public VersionPlatform {
 public:
  std::optional<std::string> typeName = "executable";
  bool executable = true;
  std::vector<std::byte> data;
  std::optional<std::uint32_t> reportedSize;  // by default data.size()
  bool readFails = false;
  // The counters let a test check how often the reader asks, not only what it gets.
  int typeQueries = 0;
  int reads = 0;

  bool QueryTypeName(const std::string&, std::string& name) override {
    ++typeQueries;
    // On failure the caller's name is left as it was, so the reader has to go by the return value.
    if (typeName) name = *typeName;
    return typeName.has_value();
  }
  bool IsExecutable(const std::string&) override { return executable; }
  std::uint32_t VersionDataSize(const std::string&) override {
    // The size reported can differ from the data held, which is how the zero, negative and too
    // large sizes are made.
    return reportedSize.value_or(static_cast<std::uint32_t>(data.size()));
  }
  bool ReadVersionData(const std::string&, std::span<std::byte> buffer) override {
    ++reads;
    if (readFails) return false;
    // Copies no more than both sides hold. If the buffer is larger than the data, its tail keeps
    // what it had and the read still succeeds.
    std::copy_n(data.begin(), std::min(data.size(), buffer.size()), buffer.begin());
    return true;
  }
};

// The mask comes before the flags. By default the type is 1, an application, with subtype 0.
FixedFileInfo Fixed(std::uint32_t mask, std::uint32_t flags, std::uint32_t type = 1,
                    std::uint32_t subtype = 0) {
  FixedFileInfo fixed;
  fixed.dwFileFlagsMask = mask;
  fixed.dwFileFlags = flags;
  fixed.dwFileType = type;
  fixed.dwFileSubtype = subtype;
  return fixed;
}

// Keys as spelled in the resource, which is not always how the record's fields are spelled:
// LegalCopyright goes to LegalCopyRight, and SpecialBuild to SpecialBuildStr, as SpecialBuild in
// the record is a flag. All values differ, so two fields swapped by mistake are noticed.
const std::vector<std::pair<std::string, std::string>> kAllKeys{
    {"CompanyName", "Maker"},         {"FileDescription", "Description"}, {"FileVersion", "1.5.0.0"},
    {"InternalName", "internal"},     {"LegalCopyright", "Copyright"},    {"LegalTrademarks", "Trademarks"},
    {"OriginalFilename", "orig.exe"}, {"ProductName", "Product"},         {"ProductVersion", "1.0.0.0"},
    {"Comments", "Comments"},         {"SpecialBuild", "special"},        {"PrivateBuild", "private"}};

// What FullData must give: the texts come from kAllKeys, the file function from type 1, and the
// two flags from 0x09. FileType comes from the platform and not from the resource.
TFileVersionInfo FullRecord() {
  TFileVersionInfo info;
  info.FileType = "executable";
  info.CompanyName = "Maker";
  info.FileDescription = "Description";
  info.FileVersion = "1.5.0.0";
  info.InternalName = "internal";
  info.LegalCopyRight = "Copyright";
  info.LegalTradeMarks = "Trademarks";
  info.OriginalFileName = "orig.exe";
  info.ProductName = "Product";
  info.ProductVersion = "1.0.0.0";
  info.Comments = "Comments";
  info.SpecialBuildStr = "special";
  info.PrivateBuildStr = "private";
  info.FileFunction = "Application";
  info.DebugBuild = true;
  info.PrivateBuild = true;
  return info;
}

TFileVersionInfo Read(FakePlatform& platform) {
  TFileVersionInfo info = FullRecord();  // every call starts from a cleared record
  // FullRecord sets the other two flags, so all six are true before the call and a flag that is
  // not cleared is noticed.
  info.Patched = info.InfoInferred = info.PreRelease = info.SpecialBuild = true;
  ReadFileVersionInfo("program", info, platform);
  return info;
}

FakePlatform PlatformWith(std::vector<std::byte> data) {
  FakePlatform platform;
  platform.data = std::move(data);
  return platform;
}

std::vector<std::byte> FullData(const FixedFileInfo& fixed = Fixed(0x3F, 0x09)) {
  // Language 0x0809 and code page 0x04E4 together name the string table "080904E4". In the default
  // fixed part the mask 0x3F admits all six flags, and 0x09 sets debug (0x01) and private build
  // (0x08).
  return WriteVersionResource({fixed, 0x0809, 0x04E4, kAllKeys});
}

TEST(ReadFileVersionInfoTest, ReadsEveryFieldFromTheFirstTranslationsTable) {
  FakePlatform platform = PlatformWith(FullData());
  EXPECT_EQ(Read(platform), FullRecord());
  EXPECT_EQ(platform.typeQueries, 1);
  EXPECT_EQ(platform.reads, 1) << "the version data is read once, whatever the number of keys";
}

// Each row: what fails, and the record that results.
TEST(ReadFileVersionInfoTest, EachFailureClearsOnlyWhatDependsOnIt) {
  // breakIt changes a platform that holds good data, and expect changes a full record to match.
  // Both are plain function pointers, so the lambdas in the table cannot capture anything.
  struct Case {
    const char* name;
    void (*breakIt)(FakePlatform&);
    void (*expect)(TFileVersionInfo&);
  };
  const auto onlyFileType = [](TFileVersionInfo& e) {
    e = TFileVersionInfo{};
    e.FileType = "executable";
  };
  // Without usable strings the file function and the flags remain, because they come from the
  // fixed part and not from the string table.
  const auto keysEmpty = [](TFileVersionInfo& e) {
    const TFileVersionInfo full = e;
    e = TFileVersionInfo{};
    e.FileType = full.FileType;
    e.FileFunction = full.FileFunction;
    e.DebugBuild = e.PrivateBuild = true;
  };
  // The type name is limited to 80 characters: 100 x's give 80. In the next case 79 x's are
  // followed by two 2-byte characters; 80 bytes would end in the middle of the first, so it is
  // kept whole, giving 81 bytes, and the second is dropped. A size of 0x80000000 is negative as a
  // signed 32-bit number and ends the reading just as zero does.
  const Case cases[] = {
      {"type name fails", [](FakePlatform& p) { p.typeName.reset(); },
       [](TFileVersionInfo& e) { e.FileType.clear(); }},
      {"type name with NUL and overlong",
       [](FakePlatform& p) { p.typeName = std::string(100, 'x') + std::string(1, '\0') + "y"; },
       [](TFileVersionInfo& e) { e.FileType = std::string(80, 'x'); }},
      {"type name cut inside a multi-byte character",
       [](FakePlatform& p) { p.typeName = std::string(79, 'x') + "\xC3\xA4\xC3\xA4"; },
       [](TFileVersionInfo& e) { e.FileType = std::string(79, 'x') + "\xC3\xA4"; }},
      {"not an executable", [](FakePlatform& p) { p.executable = false; }, onlyFileType},
      {"size zero", [](FakePlatform& p) { p.reportedSize = 0; }, onlyFileType},
      {"size negative as 32-bit", [](FakePlatform& p) { p.reportedSize = 0x80000000u; }, onlyFileType},
      {"nothing at all",
       [](FakePlatform& p) {
         p.typeName.reset();
         p.executable = false;
       },
       [](TFileVersionInfo& e) { e = TFileVersionInfo{}; }},
      {"the read fails", [](FakePlatform& p) { p.readFails = true; }, onlyFileType},
      {"no translation",
       [](FakePlatform& p) {
         p.data = WriteVersionNode(RootNode(Fixed(0x3F, 0x09), {BlockNode("StringFileInfo", {})}));
       },
       keysEmpty},
      {"translation without entry",
       [](FakePlatform& p) {
         // The string table is complete, but the translation list is empty. The reader must not
         // pick a table by itself, so the texts stay empty.
         std::vector<VersionNode> keys;
         for (const auto& [key, text] : kAllKeys) keys.push_back(TextNode(key, text));
         p.data = WriteVersionNode(
             RootNode(Fixed(0x3F, 0x09), {BlockNode("StringFileInfo", {BlockNode("080904E4", keys)}),
                                          BlockNode("VarFileInfo", {TranslationNode({})})}));
       },
       keysEmpty},
      {"key absent",
       [](FakePlatform& p) {
         auto keys = kAllKeys;
         std::erase_if(keys, [](const auto& entry) { return entry.first == "ProductName"; });
         p.data = WriteVersionResource({Fixed(0x3F, 0x09), 0x0809, 0x04E4, keys});
       },
       [](TFileVersionInfo& e) { e.ProductName.clear(); }},
      {"no root fixed part",
       [](FakePlatform& p) {
         std::vector<VersionNode> keys;
         for (const auto& [key, text] : kAllKeys) keys.push_back(TextNode(key, text));
         VersionNode root =
             RootNode(Fixed(0x3F, 0x09), {BlockNode("StringFileInfo", {BlockNode("080904E4", keys)}),
                                          BlockNode("VarFileInfo", {TranslationNode({0x04E40809})})});
         // Emptying the root's value removes the fixed part and leaves the blocks below it, so the
         // texts must still be found while the function and flags are lost.
         root.value.clear();
         p.data = WriteVersionNode(root);
       },
       [](TFileVersionInfo& e) {
         e.FileFunction.clear();
         e.DebugBuild = e.PrivateBuild = false;
       }},
      {"type without a row", [](FakePlatform& p) { p.data = FullData(Fixed(0x3F, 0x09, 6)); },
       [](TFileVersionInfo& e) { e.FileFunction.clear(); }},
      {"buffer larger than the data",
       [](FakePlatform& p) { p.reportedSize = static_cast<std::uint32_t>(p.data.size() + 100); },
       [](TFileVersionInfo&) {}},
  };
  for (const Case& c : cases) {
    // Each row gets its own platform, so one row's failure cannot reach the next.
    FakePlatform platform = PlatformWith(FullData());
    c.breakIt(platform);
    TFileVersionInfo expected = FullRecord();
    c.expect(expected);
    EXPECT_EQ(Read(platform), expected) << c.name;
  }
}

TEST(ReadFileVersionInfoTest, OnlyTheFirstTranslationsTableCounts) {
  // A translation holds the language in its low half and the code page in its high half:
  // 0xFDE90809 names table "0809FDE9". That table is stored second in the file, so taking the
  // first one stored would give "second". ProductName is only in the other table and stays empty,
  // as there is no falling back.
  FakePlatform platform = PlatformWith(WriteVersionNode(
      RootNode(Fixed(0x3F, 0),
               {BlockNode("StringFileInfo", {BlockNode("040704B0", {TextNode("CompanyName", "second"),
                                                                    TextNode("ProductName", "second only")}),
                                             BlockNode("0809FDE9", {TextNode("CompanyName", "first")})}),
                BlockNode("VarFileInfo", {TranslationNode({0xFDE90809, 0x04B00407})})})));
  const TFileVersionInfo info = Read(platform);
  EXPECT_EQ(info.CompanyName, "first");
  EXPECT_EQ(info.ProductName, "");
}

TEST(ReadFileVersionInfoTest, FlagsCountOnlyWhereMaskAndFlagsAgree) {
  struct Case {
    std::uint32_t mask, flags;
    bool debug, preRelease, patched, privateBuild, inferred, special;
  };
  // The bits are 0x01 debug, 0x02 pre-release, 0x04 patched, 0x08 private, 0x10 inferred and 0x20
  // special. A flag counts if its bit is set in both numbers: 0x2A & 0x3F leaves 0x02, 0x08 and
  // 0x20, so pre-release, private and special. Bits in the mask beyond these six change nothing.
  const Case cases[] = {
      {0x3F, 0x00, false, false, false, false, false, false},
      {0x3F, 0x09, true, false, false, true, false, false},
      {0x00, 0x3F, false, false, false, false, false, false},
      {0x3F, 0x3F, true, true, true, true, true, true},
      {0x2A, 0x3F, false, true, false, true, false, true},
      {0xFFFFFFFF, 0x36, false, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    FakePlatform platform = PlatformWith(FullData(Fixed(c.mask, c.flags)));
    const TFileVersionInfo info = Read(platform);
    const std::string label = std::to_string(c.mask) + "/" + std::to_string(c.flags);
    EXPECT_EQ(info.DebugBuild, c.debug) << label;
    EXPECT_EQ(info.PreRelease, c.preRelease) << label;
    EXPECT_EQ(info.Patched, c.patched) << label;
    EXPECT_EQ(info.PrivateBuild, c.privateBuild) << label;
    EXPECT_EQ(info.InfoInferred, c.inferred) << label;
    EXPECT_EQ(info.SpecialBuild, c.special) << label;
  }
}

TEST(ReadFileVersionInfoTest, SecondFileLeavesNothingOfTheFirst) {
  FakePlatform first = PlatformWith(FullData());
  // The second file has a single key, another type and no flags, so nearly every field of the
  // first would show if it survived in the shared record.
  FakePlatform second =
      PlatformWith(WriteVersionResource({Fixed(0x3F, 0, 2), 0x0809, 0x04E4, {{"FileVersion", "9"}}}));
  TFileVersionInfo info;
  ReadFileVersionInfo("first", info, first);
  ReadFileVersionInfo("second", info, second);
  TFileVersionInfo expected;
  expected.FileType = "executable";
  expected.FileVersion = "9";
  expected.FileFunction = "DLL";
  EXPECT_EQ(info, expected);
}

TEST(DescribeFileTypeTest, NamesEveryKindInTheTable) {
  struct Case {
    std::uint32_t type, subtype;
    const char* text;
  };
  // The subtype matters only for types 3, 4 and 5. Drivers end at 10 and fonts at 3, and anything
  // above gives an empty text, even 0xFFFFFFFF. Type 5 prints the subtype as eight upper-case hex
  // digits, so 0x12AB becomes 000012AB. Types without a name, such as 6 and 8, give an empty text
  // too.
  const Case cases[] = {
      {0, 7, "Unknown"},
      {1, 0xFFFFFFFF, "Application"},
      {2, 3, "DLL"},
      {3, 0, "Unknown Driver"},
      {3, 1, "Printer Driver"},
      {3, 2, "Keyboard Driver"},
      {3, 3, "Language Driver"},
      {3, 4, "Display Driver"},
      {3, 5, "Mouse Driver"},
      {3, 6, "Network Driver"},
      {3, 7, "System Driver"},
      {3, 8, "InstallableDriver"},
      {3, 9, "Sound Driver"},
      {3, 10, "Communications Driver"},
      {3, 11, ""},
      {3, 0xFFFFFFFF, ""},
      {4, 0, "Unknown Font"},
      {4, 1, "Raster Font"},
      {4, 2, "Vector Font"},
      {4, 3, "Truetype Font"},
      {4, 4, ""},
      {5, 0x12AB, "Virtual Defice Identifier = 000012AB"},
      {5, 0xFEDCBA98, "Virtual Defice Identifier = FEDCBA98"},
      {6, 0, ""},
      {7, 1, "Static-link Library"},
      {8, 0, ""},
      {0xFFFFFFFF, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeFileType(Fixed(0, 0, c.type, c.subtype)), c.text) << c.type << "/" << c.subtype;
  }
}

}  // namespace
}  // namespace protarion::version

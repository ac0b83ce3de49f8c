// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Queries on version data written by our writer, including the odd shapes real files have.

#include <gtest/gtest.h>

#include "version_data.h"
#include "version_writer.h"

namespace protarion::version {
namespace {

FixedFileInfo AppFixedPart() {
  FixedFileInfo fixed;
  fixed.dwFileFlagsMask = 0x3F;
  fixed.dwFileType = 1;
  return fixed;
}

VersionNode Strings(std::vector<VersionNode> entries, const std::string& table = "080904E4") {
  return BlockNode("StringFileInfo", {BlockNode(table, std::move(entries))});
}

VersionNode Translations(const std::vector<std::uint32_t>& entries) {
  return BlockNode("VarFileInfo", {TranslationNode(entries)});
}

const std::string kCompanyPath = "\\StringFileInfo\\080904E4\\CompanyName";

TEST(VersionDataTest, FindsFixedPartTranslationAndTextsInEitherBlockOrder) {
  for (const bool varFirst : {false, true}) {
    std::vector<VersionNode> blocks{Strings({TextNode("CompanyName", "Maker")}), Translations({0x04E40809})};
    if (varFirst) std::swap(blocks[0], blocks[1]);
    const auto data = WriteVersionNode(RootNode(AppFixedPart(), blocks));
    EXPECT_EQ(QueryFixedFileInfo(data)->dwFileType, 1u) << varFirst;
    EXPECT_EQ(QueryFirstTranslation(data), 0x04E40809u) << varFirst;
    EXPECT_EQ(QueryVersionText(data, kCompanyPath), "Maker") << varFirst;
  }
}

TEST(VersionDataTest, MatchesWholeNamesWithoutRegardToCaseFirstMatchWinning) {
  const auto data = WriteVersionNode(
      RootNode(AppFixedPart(), {Strings({TextNode("Company", "prefix only"), TextNode("COMPANYNAME", "first"),
                                         TextNode("CompanyName", "second")},
                                        "080904e4")}));
  EXPECT_EQ(QueryVersionText(data, "\\stringfileinfo\\080904E4\\companyname"), "first");
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\Comp"), std::nullopt);
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\CompanyNameX"), std::nullopt);
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4"), std::string{});
}

TEST(VersionDataTest, TextEndsAtFirstNulAndEmptyValuesAreFound) {
  VersionNode noValue = TextNode("InternalName", "");
  noValue.value.clear();
  noValue.valueLength = 0;
  const auto data = WriteVersionNode(
      RootNode(AppFixedPart(),
               {Strings({TextNode("CompanyName", std::string("cut\0hidden", 10)), TextNode("Comments", ""),
                         noValue, TextNode("FileDescription", "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80")})}));
  EXPECT_EQ(QueryVersionText(data, kCompanyPath), "cut");
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\Comments"), "");
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\InternalName"), "");
  EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\FileDescription"),
            "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80");
}

// wValueLength as real files have it: in characters, in bytes, or wrong. None of it may
// change what is found.
TEST(VersionDataTest, ValueLengthsInCharactersBytesOrWrongAreNotTrusted) {
  struct Case {
    const char* name;
    std::uint16_t textLength;   // for the CompanyName entry ("Maker" + NUL = 6 characters)
    std::uint16_t blockLength;  // for StringFileInfo, VarFileInfo and the table
    std::uint16_t rootLength;   // for the root (52 bytes of fixed part)
  };
  const Case cases[] = {
      {"characters", 6, 0, 52},
      {"bytes", 12, 0, 52},
      {"zero", 0, 0, 52},
      {"oversized", 0xFFFF, 0xFFFF, 0xFFFF},
      {"blocks claim values", 6, 7, 52},
      {"root claims no value", 6, 0, 0},
      {"root counted in characters", 6, 0, 26},
  };
  for (const Case& c : cases) {
    VersionNode company = TextNode("CompanyName", "Maker");
    company.valueLength = c.textLength;
    VersionNode table = BlockNode("080904E4", {company, TextNode("FileVersion", "1.2")});
    VersionNode strings = BlockNode("StringFileInfo", {table});
    VersionNode vars = Translations({0x04E40809});
    strings.children[0].valueLength = c.blockLength;
    strings.valueLength = c.blockLength;
    vars.valueLength = c.blockLength;
    VersionNode root = RootNode(AppFixedPart(), {strings, vars});
    root.valueLength = c.rootLength;
    const auto data = WriteVersionNode(root);
    EXPECT_EQ(QueryVersionText(data, kCompanyPath), "Maker") << c.name;
    EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\FileVersion"), "1.2") << c.name;
    EXPECT_EQ(QueryFirstTranslation(data), 0x04E40809u) << c.name;
    EXPECT_TRUE(QueryFixedFileInfo(data).has_value()) << c.name;
  }
}

// Some writers count a string's trailing padding in its wLength. A two-character value then
// ends in a NUL word and two zero bytes, which read like the header of a node with an empty key.
TEST(VersionDataTest, TextWhoseLengthCountsItsPaddingKeepsItsValue) {
  for (const std::string text : {"ab", "No", "abcd", "1.5.0.0"}) {
    VersionNode company = TextNode("CompanyName", text);
    const std::size_t unpadded = 6 + 2 * (std::string("CompanyName").size() + 1) + 2 + company.value.size();
    company.length = static_cast<std::uint16_t>((unpadded + 3) & ~std::size_t{3});
    const auto data =
        WriteVersionNode(RootNode(AppFixedPart(), {Strings({company, TextNode("FileVersion", "1.2")})}));
    EXPECT_EQ(QueryVersionText(data, kCompanyPath), text);
    EXPECT_EQ(QueryVersionText(data, "\\StringFileInfo\\080904E4\\FileVersion"), "1.2") << text;
  }
}

TEST(VersionDataTest, RootWithoutFixedPartStillHoldsTexts) {
  VersionNode root = RootNode(AppFixedPart(), {Strings({TextNode("CompanyName", "Maker")})});
  root.value.clear();
  const auto data = WriteVersionNode(root);
  EXPECT_EQ(QueryFixedFileInfo(data), std::nullopt);
  EXPECT_EQ(QueryVersionText(data, kCompanyPath), "Maker");
}

TEST(VersionDataTest, TranslationWithoutEntryIsAbsent) {
  const auto data = WriteVersionNode(RootNode(AppFixedPart(), {Translations({})}));
  EXPECT_TRUE(QueryVersionValue(data, "\\VarFileInfo\\Translation").has_value());
  EXPECT_EQ(QueryFirstTranslation(data), std::nullopt);
}

TEST(VersionDataTest, BrokenLengthsEndTheWalkInsideTheData) {
  const auto good = WriteVersionResource({AppFixedPart(), 0x0809, 0x04E4, {{"CompanyName", "Maker"}}});
  // Every truncation: nodes are cut to the data, so the text is at most a prefix of itself.
  for (std::size_t size = 0; size <= good.size(); ++size) {
    const std::vector<std::byte> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    const auto text = QueryVersionText(cut, kCompanyPath);
    EXPECT_TRUE(!text || std::string("Maker").starts_with(*text)) << size;
    // header 6 + "VS_VERSION_INFO" and NUL 32 + padding 2, then the fixed part
    EXPECT_EQ(QueryFixedFileInfo(cut).has_value(), size >= 40 + kFixedFileInfoSize) << size;
  }
  EXPECT_EQ(QueryVersionText(good, kCompanyPath), "Maker");
  // A zero wLength ends a list of children; an oversized one is cut to the parent.
  VersionNode zero = Strings({TextNode("CompanyName", "Maker")});
  zero.length = 0;
  EXPECT_EQ(QueryVersionText(WriteVersionNode(RootNode(AppFixedPart(), {zero})), kCompanyPath), std::nullopt);
  VersionNode huge = Strings({TextNode("CompanyName", "Maker")});
  huge.children[0].children[0].length = 0xFFFF;
  EXPECT_EQ(QueryVersionText(WriteVersionNode(RootNode(AppFixedPart(), {huge})), kCompanyPath), "Maker");
  VersionNode hugeRoot = RootNode(AppFixedPart(), {Strings({TextNode("CompanyName", "Maker")})});
  hugeRoot.length = 0xFFFF;
  EXPECT_EQ(QueryVersionText(WriteVersionNode(hugeRoot), kCompanyPath), "Maker");
}

}  // namespace
}  // namespace protarion::version

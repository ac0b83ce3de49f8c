// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_version_info.h"

#include <array>
#include <cstdio>

#include "text_encoding.h"

namespace protarion::version {

namespace {

// Fills a TFileVersionInfo in stages: type name, executable test, size, a single read, the texts,
// then the flags and file kind. A missing type name does not stop the later stages, but a failure
// in the executable test, size, read or fixed part returns with what was set so far. Text lookups
// build their path from the data's first translation entry, while the flags come from the fixed
// part and do not depend on it.
constexpr std::uint32_t kDebug = 0x01;
constexpr std::uint32_t kPreRelease = 0x02;
constexpr std::uint32_t kPatched = 0x04;
constexpr std::uint32_t kPrivateBuild = 0x08;
constexpr std::uint32_t kInfoInferred = 0x10;
constexpr std::uint32_t kSpecialBuild = 0x20;

bool FlagSet(const FixedFileInfo& fixed, std::uint32_t bit) {
  // A flag counts only if the mask declares it valid: flags 0x03 with mask 0x01 give debug but not
  // pre-release.
  return (fixed.dwFileFlagsMask & fixed.dwFileFlags & bit) == bit;
}

}  // namespace

void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info, VersionPlatform& platform) {
  // Clears what an earlier call left, so the early returns below cannot expose another file's
  // values.
  info = TFileVersionInfo{};

  std::string typeName;
  if (platform.QueryTypeName(fileName, typeName)) {
    // Cut at the first NUL before the character limit applies; with no NUL, find gives npos and
    // substr keeps the whole text.
    info.FileType = TruncateUtf8(typeName.substr(0, typeName.find('\0')), kMaxTypeNameCharacters);
  }
  if (!platform.IsExecutable(fileName)) return;
  // As a signed number, a size of 0x80000000 or more turns negative and is treated as no data,
  // before anything is allocated.
  const auto size = static_cast<std::int32_t>(platform.VersionDataSize(fileName));
  if (size <= 0) return;

  // The version data is read once and every key looked up in that one copy: a file is never
  // read more than once per call, however large or strange it is.
  std::vector<std::byte> buffer(static_cast<std::size_t>(size));
  if (!platform.ReadVersionData(fileName, buffer)) return;
  info.CompanyName = QueryVersionString(buffer, "CompanyName");
  info.FileDescription = QueryVersionString(buffer, "FileDescription");
  info.FileVersion = QueryVersionString(buffer, "FileVersion");
  info.InternalName = QueryVersionString(buffer, "InternalName");
  info.LegalCopyRight = QueryVersionString(buffer, "LegalCopyRight");
  info.LegalTradeMarks = QueryVersionString(buffer, "LegalTradeMarks");
  info.OriginalFileName = QueryVersionString(buffer, "OriginalFileName");
  info.ProductName = QueryVersionString(buffer, "ProductName");
  info.ProductVersion = QueryVersionString(buffer, "ProductVersion");
  info.Comments = QueryVersionString(buffer, "Comments");
  info.SpecialBuildStr = QueryVersionString(buffer, "SpecialBuild");
  info.PrivateBuildStr = QueryVersionString(buffer, "PrivateBuild");

  const auto fixed = QueryFixedFileInfo(buffer);
  // Without a fixed part the texts above stay, the flags remain false and FileFunction remains
  // empty.
  if (!fixed) return;
  info.DebugBuild = FlagSet(*fixed, kDebug);
  info.PreRelease = FlagSet(*fixed, kPreRelease);
  info.PrivateBuild = FlagSet(*fixed, kPrivateBuild);
  info.SpecialBuild = FlagSet(*fixed, kSpecialBuild);
  info.Patched = FlagSet(*fixed, kPatched);
  info.InfoInferred = FlagSet(*fixed, kInfoInferred);
  info.FileFunction = DescribeFileType(*fixed);
}

std::string QueryVersionString(std::span<const std::byte> buffer, std::string_view key) {
  const auto translation = QueryFirstTranslation(buffer);
  if (!translation) return {};
  // The low word is the language and the high word the code page: 0x04E40809 with key FileVersion
  // gives \StringFileInfo\080904E4\FileVersion.
  const std::string path = "\\StringFileInfo\\" +
                           StringTableName(static_cast<std::uint16_t>(*translation & 0xFFFF),
                                           static_cast<std::uint16_t>(*translation >> 16)) +
                           "\\" + std::string(key);
  return QueryVersionText(buffer, path).value_or(std::string{});
}

std::string StringTableName(std::uint16_t language, std::uint16_t codePage) {
  // Eight hex digits and the terminating NUL; 16-bit arguments cannot need more.
  std::array<char, 9> name{};
  std::snprintf(name.data(), name.size(), "%.4X%.4X", static_cast<unsigned>(language),
                static_cast<unsigned>(codePage));
  return name.data();
}

std::string DescribeFileType(const FixedFileInfo& fixedPart) {
  static constexpr std::array<const char*, 11> kDrivers{
      "Unknown Driver",    "Printer Driver", "Keyboard Driver",      "Language Driver",
      "Display Driver",    "Mouse Driver",   "Network Driver",       "System Driver",
      "InstallableDriver", "Sound Driver",   "Communications Driver"};
  static constexpr std::array<const char*, 4> kFonts{"Unknown Font", "Raster Font", "Vector Font",
                                                     "Truetype Font"};
  const std::uint32_t subtype = fixedPart.dwFileSubtype;
  switch (fixedPart.dwFileType) {
    case 0:
      return "Unknown";
    case 1:
      return "Application";
    case 2:
      return "DLL";
    case 3:
      // The bound is tested before indexing, so subtype 10 gives the last driver name and 11 gives
      // an empty text.
      return subtype < kDrivers.size() ? kDrivers[subtype] : "";
    case 4:
      return subtype < kFonts.size() ? kFonts[subtype] : "";
    case 5: {
      std::array<char, 9> hex{};
      std::snprintf(hex.data(), hex.size(), "%.8X", static_cast<unsigned>(subtype));
      return std::string("Virtual Defice Identifier = ") + hex.data();
    }
    case 7:
      return "Static-link Library";
    default:
      return "";
  }
}

}  // namespace protarion::version

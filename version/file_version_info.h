// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version information reader: fills a TFileVersionInfo from what a file says about itself.
// It never reports a failure; whatever cannot be read stays empty or false.
//
// The platform steps (shell type name, executable test, version-data size and read) go through
// VersionPlatform so that each can fail on its own. Texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "version_data.h"

namespace protarion::version {

struct TFileVersionInfo {
  std::string FileType;
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string InternalName;
  std::string LegalCopyRight;
  std::string LegalTradeMarks;
  std::string OriginalFileName;
  std::string ProductName;
  std::string ProductVersion;
  std::string Comments;
  std::string SpecialBuildStr;
  std::string PrivateBuildStr;
  std::string FileFunction;
  bool DebugBuild = false;
  bool PreRelease = false;
  bool SpecialBuild = false;
  bool PrivateBuild = false;
  bool Patched = false;
  bool InfoInferred = false;

  bool operator==(const TFileVersionInfo&) const = default;
};

class VersionPlatform {
 public:
  virtual ~VersionPlatform() = default;
  // The shell's name for the file's type; false when it has none.
  virtual bool QueryTypeName(const std::string& fileName, std::string& typeName) = 0;
  // Whether the shell classes the file as an executable program.
  virtual bool IsExecutable(const std::string& fileName) = 0;
  // Size in bytes of the file's version data; 0 when there is none or the file is unreadable.
  // ReadFileVersionInfo allocates this much and reads it once.
  virtual std::uint32_t VersionDataSize(const std::string& fileName) = 0;
  // Copies the version data into buffer (at most buffer.size() bytes); false on failure.
  virtual bool ReadVersionData(const std::string& fileName, std::span<std::byte> buffer) = 0;
};

inline constexpr std::size_t kMaxTypeNameCharacters = 80;

void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info, VersionPlatform& platform);

// Key's value from the string table that the first translation entry of the version data names;
// empty when any step fails.
std::string QueryVersionString(std::span<const std::byte> buffer, std::string_view key);

// A string table's name: language and code page as four upper-case hex digits each ("080904E4").
std::string StringTableName(std::uint16_t language, std::uint16_t codePage);

// The kind of file that dwFileType and dwFileSubtype name; empty where there is no such kind.
std::string DescribeFileType(const FixedFileInfo& fixedPart);

}  // namespace protarion::version

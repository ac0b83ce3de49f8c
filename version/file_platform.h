// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform steps that come from the file itself: the executable test and the version data,
// found in a PE resource or in our ELF section. The type name is left to a subclass (the
// desktop's name for the file's type needs the desktop's MIME database).

#include "file_version_info.h"

namespace protarion::version {

class ExecutableFilePlatform : public VersionPlatform {
 public:
  bool IsExecutable(const std::string& fileName) override;
  std::uint32_t VersionDataSize(const std::string& fileName) override;
  bool ReadVersionData(const std::string& fileName, std::span<std::byte> buffer) override;
};

}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reader's platform on the Linux desktop: the type name is the MIME database's comment for
// the file (for example "executable"), the rest comes from the file itself.

#include <QString>

#include "file_platform.h"

namespace protarion::version {

class ShellVersionPlatform final : public ExecutableFilePlatform {
 public:
  bool QueryTypeName(const std::string& fileName, std::string& typeName) override;
};

// ReadFileVersionInfo on the desktop platform.
void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info);

// A Qt path as the file system's 8-bit name, for the reader's file-name arguments.
std::string LocalFileName(const QString& path);

}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_platform.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace protarion::version {

// Gives the reader its desktop type names and a shorter call that supplies the platform itself.
// QueryTypeName writes typeName only on success; a missing file or an empty MIME comment returns
// false and leaves it as it was.
bool ShellVersionPlatform::QueryTypeName(const std::string& fileName, std::string& typeName) {
  const QFileInfo file(QFile::decodeName(QByteArray::fromStdString(fileName)));
  if (!file.exists()) return false;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
  if (!type.isValid() || type.comment().isEmpty()) return false;
  typeName = type.comment().toStdString();
  return true;
}

void ReadFileVersionInfo(const std::string& fileName, TFileVersionInfo& info) {
  ShellVersionPlatform platform;
  // The platform lives only for the duration of this call.
  ReadFileVersionInfo(fileName, info, platform);
}

std::string LocalFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on the desktop platform, applied to real files, this test program included.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeDatabase>

#include "shell_platform.h"

namespace protarion::version {
namespace {

// Runs ReadFileVersionInfo with the desktop's platform on real paths and compares the filled
// record with expected values. Each test goes through ReadPath, which first puts a text into
// Comments, a field that no expected record here sets. A reader that left old contents in place
// would therefore not give the expected record, not even for a missing file.
TFileVersionInfo ReadPath(const QString& path) {
  TFileVersionInfo info;
  info.Comments = "left over";
  ReadFileVersionInfo(LocalFileName(path), info);
  return info;
}

TEST(ShellPlatformTest, ReadsTheEmbeddedResourceOfThisProgram) {
  TFileVersionInfo expected;
  expected.FileType = "executable";
  expected.CompanyName = "The Protarion developers";
  expected.FileDescription = "Protarion";
  expected.FileVersion = "1.5.0.0";
  expected.LegalCopyRight = "Copyright (C) 2026 The Protarion developers";
  expected.ProductVersion = "1.0.0.0";
  expected.FileFunction = "Application";
  EXPECT_EQ(ReadPath(QCoreApplication::applicationFilePath()), expected);
}

TEST(ShellPlatformTest, MissingFilesAndDocumentsGiveAtMostTheTypeName) {
  EXPECT_EQ(ReadPath(QStringLiteral(VERSION_TEST_DATA_DIR "/does-not-exist.exe")), TFileVersionInfo{});
  TFileVersionInfo document;
  document.FileType = "plain text document";
  EXPECT_EQ(ReadPath(QStringLiteral(VERSION_TEST_DATA_DIR "/document.txt")), document);
}

TEST(ShellPlatformTest, ReadsWindowsProgramsToo) {
  const TFileVersionInfo info = ReadPath(QStringLiteral(VERSION_TEST_PE_DIR "/app.exe"));
  // Any non-empty type name passes here, while the two values taken from the file must match
  // exactly.
  EXPECT_FALSE(info.FileType.empty());
  EXPECT_EQ(info.FileVersion, "2.7.1.8");
  EXPECT_EQ(info.FileFunction, "Application");
}

}  // namespace
}  // namespace protarion::version

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and the names offered for them.
#include "save_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace protarion {
namespace {

// Hidden entries are listed too, so a leftover temporary file with a leading dot would show up in
// the comparison.
QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A file that can't be opened yields a marker instead of empty bytes, so a missing file is never
// mistaken for an empty one.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(WriteWholeFile, AWriteThatFailsHalfWayLeavesTheOlderFileAndNoTemporary) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("history.csv");
  // An empty string means success; a failure returns its reason as text.
  ASSERT_EQ(WriteText(path, "second,H,He4\n1,3000,150\n"), QString());
  EXPECT_EQ(Contents(path), "second,H,He4\n1,3000,150\n");

  // The callback puts half a row on the device before it reports failure, so the older contents
  // survive only if those bytes never reach the target itself.
  const QString reason = WriteWholeFile(path, [](QIODevice& device) {
    device.write("second,H,He4\n1,");
    return QStringLiteral("disk gone");
  });
  EXPECT_EQ(reason, "disk gone");
  EXPECT_EQ(Contents(path), "second,H,He4\n1,3000,150\n");
  EXPECT_EQ(Entries(folder), QStringList{"history.csv"});

  // Here no older file exists: the failed write must not leave an empty fresh.png behind either.
  const QString fresh = QDir(folder.path()).filePath("fresh.png");
  EXPECT_FALSE(WritePng(fresh, QImage()).isEmpty()) << "an empty image cannot be written";
  EXPECT_EQ(Entries(folder), QStringList{"history.csv"});
}

// Sets HOME and XDG_CONFIG_HOME (where the user's folder names are kept) while it lives.
class Environment {
 public:
  void Set(const char* name, const QByteArray& value) {
    // Only the first Set of a name saves its value, so repeated calls, as with HOME for each case
    // below, still restore what was there before the test. A null value records that the variable
    // was unset.
    if (!saved_.contains(name)) saved_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
  }
  ~Environment() {
    for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
      if (it.value().isNull())
        qunsetenv(it.key().constData());
      else
        qputenv(it.key().constData(), it.value());
    }
  }

 private:
  QMap<QByteArray, QByteArray> saved_;
};

// A fresh account may lack the Pictures folder; a name in it could only fail.
TEST(SuggestedPath, OffersTheFirstFolderThatExistsAndAnAbsoluteName) {
  QTemporaryDir root;
  const QDir top(root.path());
  ASSERT_TRUE(top.mkpath("home/.config") && top.mkpath("elsewhere"));
  Environment environment;
  // This folder is empty, so no configured folder names apply and Pictures is looked for directly
  // under HOME.
  environment.Set("XDG_CONFIG_HOME", top.filePath("home/.config").toLocal8Bit());
  // One-digit parts check the zero padding: 7 March, 9:05:04 becomes 2026-03-07-090504.
  const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 4));
  const QString name = "protarion-2026-03-07-090504.png";
  struct Case {
    const char* what;
    QString home;
    bool picturesExist;
    QString lastSaved;
    QString expectedFolder;
  };
  const Case cases[] = {
      {"the standard folder", top.filePath("home"), true, top.filePath("elsewhere"), top.filePath("home/Pictures")},
      {"the folder saved to last", top.filePath("home"), false, top.filePath("elsewhere"),
       top.filePath("elsewhere")},
      {"home before any save", top.filePath("home"), false, QString(), top.filePath("home")},
      {"home when the last folder went", top.filePath("home"), false, top.filePath("gone"), top.filePath("home")},
      {"a relative home made absolute", "home", false, QString(), top.filePath("home")},
  };
  const QString previousCurrent = QDir::currentPath();
  // The relative home "home" resolves against the current folder, so it must be the temporary root
  // for the last case to expect top/home.
  QDir::setCurrent(top.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment.Set("HOME", c.home.toLocal8Bit());
    if (c.picturesExist) {
      ASSERT_TRUE(top.mkpath("home/Pictures"));
    } else {
      // The first case created this folder; in later cases it is already gone and the ignored
      // result is false.
      top.rmdir("home/Pictures");
    }
    const QString path = SuggestedPath(QStandardPaths::PicturesLocation, c.lastSaved, QStringLiteral("protarion"),
                                       QStringLiteral("png"), moment);
    EXPECT_EQ(path, QDir(c.expectedFolder).filePath(name));
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
  }
  // Restored before the temporary root, declared first and so destroyed last, is removed.
  QDir::setCurrent(previousCurrent);
}

}  // namespace
}  // namespace protarion

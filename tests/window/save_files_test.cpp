// Files written whole or not at all, and the names offered for them.
#include "save_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace protarion {
namespace {

QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(WriteWholeFile, AWriteThatFailsHalfWayLeavesTheOlderFileAndNoTemporary) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("history.csv");
  ASSERT_EQ(WriteText(path, "second,H,He4\n1,3000,150\n"), QString());
  EXPECT_EQ(Contents(path), "second,H,He4\n1,3000,150\n");

  const QString reason = WriteWholeFile(path, [](QIODevice& device) {
    device.write("second,H,He4\n1,");
    return QStringLiteral("disk gone");
  });
  EXPECT_EQ(reason, "disk gone");
  EXPECT_EQ(Contents(path), "second,H,He4\n1,3000,150\n");
  EXPECT_EQ(Entries(folder), QStringList{"history.csv"});

  const QString fresh = QDir(folder.path()).filePath("fresh.png");
  EXPECT_FALSE(WritePng(fresh, QImage()).isEmpty()) << "an empty image cannot be written";
  EXPECT_EQ(Entries(folder), QStringList{"history.csv"});
}

TEST(SuggestedPath, NamesTheFileAfterTheMomentInTheUsersFolder) {
  const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 4));
  const QString path = SuggestedPath(QStandardPaths::PicturesLocation, QStringLiteral("protarion"),
                                     QStringLiteral("png"), moment);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  EXPECT_EQ(path, QDir(folder).filePath("protarion-2026-03-07-090504.png"));
}

}  // namespace
}  // namespace protarion

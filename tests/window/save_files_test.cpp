// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all, and the names offered for them.
#include "save_files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "background_writes.h"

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

// The caller goes on while a write runs; the results come back on the caller's thread, in order.
TEST(BackgroundWrites, RunBesideTheCallerAndReportOnItsThreadInOrder) {
  QObject owner;
  QSemaphore release;
  QStringList results;
  QThread* reportedOn = nullptr;
  std::atomic<bool> thirdWritten = false;
  {
    BackgroundWrites writes(&owner);
    writes.Start(
        [&] {
          release.acquire();
          return QString();
        },
        [&](const QString& reason) {
          results << (reason.isEmpty() ? "first written" : reason);
          reportedOn = QThread::currentThread();
        });
    writes.Start([] { return QStringLiteral("second failed"); },
                 [&](const QString& reason) { results << reason; });
    // Still blocked on the worker, yet Start has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(results, QStringList());
    release.release();
    writes.Finish();
    EXPECT_EQ(results, (QStringList{"first written", "second failed"}));
    EXPECT_EQ(reportedOn, QThread::currentThread());

    // Ending the writes waits for the one still going.
    writes.Start(
        [&] {
          QThread::msleep(50);
          thirdWritten = true;
          return QString();
        },
        [](const QString&) {});
  }
  EXPECT_TRUE(thirdWritten);
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background writer: the caller goes on while writes run one after the other on the worker,
// and what a write made reaches its result handler on the caller's thread, in order.
#include "background_writes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

namespace protarion {
namespace {

TEST(BackgroundWrites, RunBesideTheCallerAndReportOnItsThreadInOrder) {
  QObject owner;
  std::binary_semaphore release(0);
  QStringList results;
  QThread* reportedOn = nullptr;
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
  writes.Start([] { return QStringLiteral("second failed"); }, [&](const QString& reason) { results << reason; });
  // Still blocked on the worker, yet Start has returned.
  QCoreApplication::processEvents();
  EXPECT_EQ(results, QStringList());
  release.release();
  writes.Finish();
  EXPECT_EQ(results, (QStringList{"first written", "second failed"}));
  EXPECT_EQ(reportedOn, QThread::currentThread());
}

// Without Finish, the owner's event loop brings the results. Each write fills a buffer that only
// its result handler reads, so what the worker wrote must be visible to the caller then.
TEST(BackgroundWrites, TheEventLoopDeliversWhatEachWriteMade) {
  QObject owner;
  BackgroundWrites writes(&owner);
  constexpr int count = 200;
  std::vector<int> delivered;
  for (int i = 0; i < count; ++i) {
    auto made = std::make_shared<std::vector<int>>();
    writes.Start(
        [made, i] {
          made->assign(64, i);
          return i % 3 == 0 ? QStringLiteral("failed %1").arg(i) : QString();
        },
        [made, i, &delivered](const QString& reason) {
          EXPECT_EQ(*made, std::vector<int>(64, i));
          EXPECT_EQ(reason.isEmpty(), i % 3 != 0) << i;
          delivered.push_back(i);
        });
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (delivered.size() < count && std::chrono::steady_clock::now() < giveUp)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  ASSERT_EQ(delivered.size(), size_t{count});
  for (int i = 0; i < count; ++i) EXPECT_EQ(delivered[static_cast<size_t>(i)], i);
}

// Ending the writes waits for the one still going and those queued behind it; their results are
// dropped with the writer, so no handler runs after the objects it refers to are gone.
TEST(BackgroundWrites, EndingWaitsForTheWritesAskedForAndDropsTheirResults) {
  QObject owner;
  std::atomic<int> written = 0;
  auto handled = std::make_shared<int>(0);
  {
    BackgroundWrites writes(&owner);
    for (int i = 0; i < 3; ++i) {
      writes.Start(
          [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++written;
            return QString();
          },
          [handled](const QString&) { ++*handled; });
    }
  }
  EXPECT_EQ(written, 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(*handled, 0);
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_thread.h"

#include <unistd.h>

#include <atomic>
#include <future>
#include <utility>

namespace protarion {
namespace {

// Starts one sound thread, records its kernel id and parks it in waiting until one caller takes
// it; the id stays set after that, so a second start does nothing.
std::atomic<pid_t> threadId{0};
QThread* waiting = nullptr;  // started and not yet taken

}  // namespace

void StartSoundThread() {
  if (threadId.load() != 0) return;
  auto* thread = new QThread;
  thread->setObjectName(QStringLiteral("sound"));
  std::promise<pid_t> id;
  const QMetaObject::Connection told = QObject::connect(
      thread, &QThread::started, thread, [&id] { id.set_value(gettid()); }, Qt::DirectConnection);
  thread->start();
  // Waits for the handler on the new thread, which writes to the local promise, so this function
  // must not return sooner.
  threadId.store(id.get_future().get());
  QObject::disconnect(told);
  waiting = thread;
}

pid_t SoundThreadId() { return threadId.load(); }

QThread* TakeSoundThread() { return std::exchange(waiting, nullptr); }

}  // namespace protarion

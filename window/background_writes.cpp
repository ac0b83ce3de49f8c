// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "background_writes.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace protarion {

namespace {
const QEvent::Type ResultsReady = static_cast<QEvent::Type>(QEvent::registerEventType());
}

bool BackgroundWrites::Receiver::event(QEvent* event) {
  if (event->type() != ResultsReady) return QObject::event(event);
  writes_.Deliver();
  return true;
}

// One worker: two saves to the same file end in the order they were asked for.
BackgroundWrites::BackgroundWrites(QObject* owner) : worker_([this] { Work(); }) {
  receiver_.moveToThread(owner->thread());
}

BackgroundWrites::~BackgroundWrites() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void BackgroundWrites::Start(std::function<QString()> write, std::function<void(const QString&)> done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(write), std::move(done), {}});
  }
  changed_.notify_all();
}

void BackgroundWrites::Finish() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
  }
  Deliver();
}

void BackgroundWrites::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Writes already asked for are done even when the owner is going.
    changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    lock.unlock();
    job.reason = job.write();
    lock.lock();
    writing_ = false;
    finished_.push_back(std::move(job));
    changed_.notify_all();
    // Dropped, undelivered, with the receiver, so none outlives this object.
    QCoreApplication::postEvent(&receiver_, new QEvent(ResultsReady));
  }
}

void BackgroundWrites::Deliver() {
  std::deque<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(finished_);
  }
  for (const Job& job : jobs) job.done(job.reason);
}

}  // namespace protarion

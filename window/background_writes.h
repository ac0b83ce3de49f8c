// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes files on a worker thread, one after the other, so that encoding a large picture never
// holds up the frame loop (a PNG of a crowded frame takes far longer than a frame). The result
// comes back on the owner's thread, through its event queue.
//
// The queue and the results are guarded by a lock of the standard library rather than handed over
// by Qt's thread pool and event queue: those synchronise inside Qt, where ThreadSanitizer cannot
// see it, so only this way can its build check the hand-over. The event the worker posts carries
// no data; it only tells the owner's thread to collect the results.
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace protarion {

class BackgroundWrites {
 public:
  // The results come back on the thread of owner (the caller's).
  explicit BackgroundWrites(QObject* owner);
  // Waits for the writes still going; their results are not delivered.
  ~BackgroundWrites();

  // Runs write on the worker; it returns an empty text or the reason it failed. Then done gets
  // that text on the owner's thread.
  void Start(std::function<QString()> write, std::function<void(const QString&)> done);

  // Waits for every write started so far and delivers their results now.
  void Finish();

 private:
  struct Job {
    std::function<QString()> write;
    std::function<void(const QString&)> done;
    QString reason;
  };

  // Takes the worker's "results ready" events on the owner's thread.
  class Receiver final : public QObject {
   public:
    explicit Receiver(BackgroundWrites& writes) : writes_(writes) {}
    bool event(QEvent* event) override;

   private:
    BackgroundWrites& writes_;
  };

  void Work();
  // Calls done for every finished write, in the order they were started.
  void Deliver();

  Receiver receiver_{*this};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_, finished_;
  bool writing_ = false;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace protarion

#pragma once
// Writes files on a worker thread, one after the other, so that encoding a large picture never
// holds up the frame loop (a PNG of a crowded frame takes far longer than a frame). The result
// comes back on the owner's thread, through its event queue.
#include <QString>
#include <QThreadPool>
#include <functional>

class QObject;

namespace protarion {

class BackgroundWrites {
 public:
  explicit BackgroundWrites(QObject* owner);
  // Waits for the writes still going (results still queued go to the owner, if it lives on).
  ~BackgroundWrites();

  // Runs write on the worker; it returns an empty text or the reason it failed. Then done gets
  // that text on the owner's thread.
  void Start(std::function<QString()> write, std::function<void(const QString&)> done);

  // Waits for every write started so far and delivers their results now.
  void Finish();

 private:
  QObject* owner_;
  QThreadPool pool_;
};

}  // namespace protarion

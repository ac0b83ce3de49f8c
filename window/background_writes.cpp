#include "background_writes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace protarion {

BackgroundWrites::BackgroundWrites(QObject* owner) : owner_(owner) {
  // One worker: two saves to the same file end in the order they were asked for.
  pool_.setMaxThreadCount(1);
}

BackgroundWrites::~BackgroundWrites() { pool_.waitForDone(); }

void BackgroundWrites::Start(std::function<QString()> write, std::function<void(const QString&)> done) {
  pool_.start([owner = owner_, write = std::move(write), done = std::move(done)] {
    const QString reason = write();
    QMetaObject::invokeMethod(
        owner, [done, reason] { done(reason); }, Qt::QueuedConnection);
  });
}

void BackgroundWrites::Finish() {
  pool_.waitForDone();
  QCoreApplication::sendPostedEvents(owner_, QEvent::MetaCall);
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "video_format.h"
#include "window_video.h"

namespace protarion {
namespace {

// Two names of one file. A name whose file does not exist yet (an ended recording's, until its
// file is finished) is compared as an absolute path.
bool SameFile(const QString& a, const QString& b) {
  const QFileInfo first(a), second(b);
  if (first.exists() && second.exists()) return first == second;
  return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

}  // namespace

std::unique_ptr<VideoSink> OpenVideoEncoder(const QString& path, QSize size, int rate,
                                            RecordingController::FinishingProgress progress, std::string& error) {
  return OpenWindowVideo(QFile::encodeName(path).toStdString(), size.width(), size.height(), rate, std::move(progress),
                         error);
}

RecordingController::RecordingController(QObject* parent) : QObject(parent), open_(OpenVideoEncoder) {}

// Each recorder ends its recording and waits for its worker as it goes; the ends the workers
// have posted go with this object, untold.
RecordingController::~RecordingController() = default;

void RecordingController::SetOpenSink(OpenSink open) { open_ = std::move(open); }

void RecordingController::Start(const QString& path, QSize size) {
  if (running_) return;  // a dialog answered while a recording runs
  const int id = ++started_;
  const auto refuse = [&](const QString& why) { emit Ended({path, RecordingEnd::Kind::Failed, why, 0}); };
  // An ended recording still writing this file would write into the new one.
  if (std::any_of(ending_.begin(), ending_.end(), [&](const OneRecording& r) { return SameFile(r.path, path); })) {
    refuse(QStringLiteral("an earlier recording is still finishing this file"));
    return;
  }
  const std::optional<VideoFormat> format = VideoFormatOf(path.toStdString());
  if (!format) {
    refuse(QString::fromUtf8(UnknownVideoSuffixReason));
    return;
  }
  const int rate = VideoRateFor(*format, DefaultVideoRate);
  // Called on the worker while it encodes the kept frames; only a new whole percent or second is
  // told.
  auto progress = [this, id, told = std::pair(-1, -1)](int encoded, int kept, double left) mutable {
    const std::pair now(int(100LL * encoded / kept), int(std::ceil(left)));
    if (now == told) return;
    told = now;
    QMetaObject::invokeMethod(
        this, [this, id, now] { Progressed(id, {now.first, now.second}); }, Qt::QueuedConnection);
  };
  std::string error;
  std::unique_ptr<VideoSink> sink = open_(path, size, rate, std::move(progress), error);
  if (!sink) {
    refuse(QString::fromStdString(error));
    return;
  }
  auto finished = [this, id](const std::string& why) {
    QMetaObject::invokeMethod(
        this, [this, id, why] { Finished(id, QString::fromStdString(why)); }, Qt::QueuedConnection);
  };
  // One second of frames may wait for the encoder; further behind, the recording ends.
  running_ = OneRecording{id, path, std::make_unique<VideoRecorder>(std::move(sink), rate, std::move(finished)),
                          WindowEncodingOf(*format) == VideoEncoding::AfterRecording};
  // The sounds of the frames from here on go with them.
  sounds_.clear();
  emit Changed();
}

void RecordingController::Hear(const SoundCue& cue) {
  if (running_) sounds_.push_back(cue);
}

void RecordingController::Take(const QImage& picture) {
  // A refused picture means the recording ended by itself; Finished tells why.
  if (running_ && running_->recorder->Push(picture, std::exchange(sounds_, {}))) ++running_->framesTaken;
}

void RecordingController::Stop() {
  if (!running_) return;
  running_->recorder->End();
  ending_.push_back(std::move(*running_));
  running_.reset();
  emit Changed();
}

void RecordingController::StopAll() {
  Stop();
  for (OneRecording& r : ending_) r.recorder->End();
}

std::optional<RecordingController::Finishing> RecordingController::LeastFinished() const {
  std::optional<Finishing> least;
  for (const OneRecording& r : ending_) {
    if (r.encodedAfterwards && (!least || r.finishing.percent < least->percent)) least = r.finishing;
  }
  return least;
}

void RecordingController::WaitForFiles() {
  for (OneRecording& r : ending_) r.recorder->Wait();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecordingController::Finished(int id, const QString& why) {
  // A recording that ended by itself is still the running one.
  if (running_ && running_->id == id) Stop();
  const auto found = std::find_if(ending_.begin(), ending_.end(), [id](const OneRecording& r) { return r.id == id; });
  if (found == ending_.end()) return;
  RecordingEnd end{found->path, RecordingEnd::Kind::Written, why, found->framesTaken};
  if (found->framesTaken == 0) {
    end.kind = RecordingEnd::Kind::Nothing;
  } else if (found->recorder->FellBehind()) {
    end.kind = RecordingEnd::Kind::FellBehind;
  } else if (found->recorder->RanOutOfRoom()) {
    end.kind = RecordingEnd::Kind::OutOfRoom;
  } else if (!why.isEmpty()) {
    end.kind = RecordingEnd::Kind::Failed;
  }
  // Its worker has finished the file: waiting for the thread's end is short.
  ending_.erase(found);
  emit Changed();
  emit Ended(end);
}

void RecordingController::Progressed(int id, Finishing finishing) {
  for (OneRecording& r : ending_) {
    if (r.id == id) r.finishing = finishing;
  }
  emit Changed();
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording what the picture area shows as a video: File → "Record video…" / "Stop recording".
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

#include "form_main.h"
#include "image_control.h"
#include "save_dialogs.h"
#include "video_encoder.h"
#include "video_format.h"
#include "video_recorder.h"

namespace protarion {

void TForm_Main::RecordVideo1Click() {
  if (recording_) {
    // The file is finished beside the animation; its end is told through RecordingFinished.
    recording_->recorder->End();
    endingRecordings_.push_back(std::move(*recording_));
    recording_.reset();
    ShowRecordingState();
    return;
  }
  saveDialogs_->AskSavePath(
      this, DialogTitleOf(RecordVideo1),
      SuggestedPath(QStandardPaths::MoviesLocation, lastSaveFolder_, QStringLiteral("protarion"),
                    QStringLiteral("mp4"), QDateTime::currentDateTime()),
      QStringLiteral("MP4 (*.mp4);;WebM (*.webm);;GIF (*.gif)"), [this](const QString& path) { StartRecording(path); });
}

void TForm_Main::StartRecording(const QString& path) {
  if (recording_) return;  // a dialog answered while a recording runs
  const int id = ++recordingsStarted_;
  // An ended recording still writing this file would write into the new one.
  const QFileInfo file(path);
  if (std::any_of(endingRecordings_.begin(), endingRecordings_.end(),
                  [&](const Recording& r) { return QFileInfo(r.path) == file; })) {
    RecordingFinished(id, path, QStringLiteral("an earlier recording is still finishing this file"));
    return;
  }
  // The picture's size now; a resize later is scaled to it.
  const QSize size = PictureToSave().size();
  const std::optional<VideoFormat> format = VideoFormatOf(path.toStdString());
  const VideoEncoding encoding = format ? WindowEncodingOf(*format) : VideoEncoding::Live;
  // Called on the worker while it encodes the stashed frames; only a new whole percent is told.
  auto progress = [this, id, told = -1](int encoded, int stashed) mutable {
    const int percent = int(100LL * encoded / stashed);
    if (percent == told) return;
    told = percent;
    QMetaObject::invokeMethod(this, [this, id, percent] { RecordingProgress(id, percent); }, Qt::QueuedConnection);
  };
  auto encoder = std::make_unique<VideoEncoder>();
  std::string error = UnknownVideoSuffixReason;
  if (!format || !encoder->Open(path.toStdString(), size.width(), size.height(),
                                VideoRateFor(*format, DefaultVideoRate), error, encoding, std::move(progress))) {
    RecordingFinished(id, path, QString::fromStdString(error));
    return;
  }
  // One second of frames may wait for the encoder; further behind, the recording ends.
  const int rate = VideoRateFor(*format, DefaultVideoRate);
  auto finished = [this, id, path](const std::string& why) {
    QMetaObject::invokeMethod(
        this, [this, id, path, why] { RecordingFinished(id, path, QString::fromStdString(why)); },
        Qt::QueuedConnection);
  };
  recording_ = Recording{id, path, std::make_unique<VideoRecorder>(std::move(encoder), rate, std::move(finished)),
                         encoding == VideoEncoding::AfterRecording};
  ShowRecordingState();
}

void TForm_Main::FramePresented(const QImage& finishedAtoms) {
  if (!recording_) return;
  // The chart view records the chart as its last finished drawing left it.
  const QImage& picture = AtomViewSelected() ? finishedAtoms : finishedChart_.Of(Image_Verlauf->GetCanvas().Bitmap());
  // A refused frame means the recording ended by itself; RecordingFinished tells why.
  recording_->recorder->Push(picture);
}

void TForm_Main::RecordingFinished(int id, const QString& path, const QString& why) {
  if (recording_ && recording_->id == id) {
    endingRecordings_.push_back(std::move(*recording_));
    recording_.reset();
    ShowRecordingState();
  }
  // Its worker has finished the file: waiting for the thread's end is short.
  std::erase_if(endingRecordings_, [id](const Recording& r) { return r.id == id; });
  ShowRecordingState();
  WriteFinished(RecordVideo1, path, why);
}

void TForm_Main::RecordingProgress(int id, int percent) {
  for (Recording& r : endingRecordings_) {
    if (r.id == id) r.percentEncoded = percent;
  }
  ShowRecordingState();
}

std::optional<int> TForm_Main::PercentFinishing() const {
  std::optional<int> least;
  for (const Recording& r : endingRecordings_) {
    if (r.encodedAfterwards) least = std::min(least.value_or(100), r.percentEncoded);
  }
  return least;
}

void TForm_Main::FinishRecordings() {
  if (recording_) {
    endingRecordings_.push_back(std::move(*recording_));
    recording_.reset();
    ShowRecordingState();
  }
  for (Recording& r : endingRecordings_) r.recorder->End();
  // A WebM encodes its frames only now, which may take a while: the user sees how far it is.
  if (PercentFinishing()) {
    // The item reads "Record video" again by now.
    saveDialogs_->WaitWhileFinishing(
        this, DialogTitleOf(RecordVideo1), [this] { return finishingVideo_.arg(PercentFinishing().value_or(100)); },
        [this] { return PercentFinishing().value_or(100); }, [this] { return !PercentFinishing(); });
  }
  for (Recording& r : endingRecordings_) r.recorder->Wait();
  // Their ends are told now, while the window is still there.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TForm_Main::ShowRecordingState() {
  RecordVideo1->setText(recording_ ? stopRecordingCaption_ : recordCaption_);
  const std::optional<int> finishing = PercentFinishing();
  Label_Aufnahme->setText(recording_ || !finishing ? recordingSign_ : finishingVideo_.arg(*finishing));
  Label_Aufnahme->adjustSize();
  Label_Aufnahme->move(Panel_Bild->pos() + QPoint(6, 6));
  Label_Aufnahme->raise();
  Label_Aufnahme->setVisible(recording_.has_value() || finishing.has_value());
}

}  // namespace protarion

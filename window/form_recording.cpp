// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording what the picture area shows as a video: File → "Record video…" / "Stop recording".
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "form_main.h"
#include "image_control.h"
#include "reaction_sounds.h"
#include "save_dialogs.h"
#include "video_format.h"
#include "video_recorder.h"
#include "window_video.h"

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
  // Called on the worker while it encodes the kept frames; only a new whole percent or second is
  // told.
  auto progress = [this, id, told = std::pair(-1, -1)](int encoded, int kept, double left) mutable {
    const std::pair now(int(100LL * encoded / kept), int(std::ceil(left)));
    if (now == told) return;
    told = now;
    QMetaObject::invokeMethod(
        this, [this, id, now] { RecordingProgress(id, now.first, now.second); }, Qt::QueuedConnection);
  };
  std::string error = UnknownVideoSuffixReason;
  std::unique_ptr<VideoSink> video =
      format ? OpenWindowVideo(QFile::encodeName(path).toStdString(), size.width(), size.height(),
                               VideoRateFor(*format, DefaultVideoRate), std::move(progress), error)
             : nullptr;
  if (!video) {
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
  // The sounds of the frames from here on go with them (FramePresented).
  framesSounds_.clear();
  WindowSounds().SetCueListener([form = QPointer<TForm_Main>(this)](const SoundCue& cue) {
    if (form && form->recording_) form->framesSounds_.push_back(cue);
  });
  recording_ = Recording{id, path, std::make_unique<VideoRecorder>(std::move(video), rate, std::move(finished)),
                         encoding == VideoEncoding::AfterRecording};
  ShowRecordingState();
}

void TForm_Main::FramePresented(const QImage& finishedAtoms) {
  if (!recording_) return;
  // The chart view records the chart as its last finished drawing left it.
  const QImage& picture = AtomViewSelected() ? finishedAtoms : finishedChart_.Of(Image_Verlauf->GetCanvas().Bitmap());
  // A refused frame means the recording ended by itself; RecordingFinished tells why.
  recording_->recorder->Push(picture, std::exchange(framesSounds_, {}));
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

void TForm_Main::RecordingProgress(int id, int percent, int secondsLeft) {
  for (Recording& r : endingRecordings_) {
    if (r.id == id) r.percentEncoded = percent, r.secondsLeft = secondsLeft;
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

QString TForm_Main::FinishingText() const {
  const Recording* least = nullptr;
  for (const Recording& r : endingRecordings_) {
    if (r.encodedAfterwards && (!least || r.percentEncoded < least->percentEncoded)) least = &r;
  }
  if (!least) return finishingVideo_.arg(100);
  if (least->secondsLeft < 0) return finishingVideo_.arg(least->percentEncoded);
  return finishingVideoLeft_.arg(least->percentEncoded).arg(least->secondsLeft);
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
        this, DialogTitleOf(RecordVideo1), [this] { return FinishingText(); },
        [this] { return PercentFinishing().value_or(100); }, [this] { return !PercentFinishing(); });
  }
  for (Recording& r : endingRecordings_) r.recorder->Wait();
  // Their ends are told now, while the window is still there.
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TForm_Main::ShowRecordingState() {
  RecordVideo1->setText(recording_ ? stopRecordingCaption_ : recordCaption_);
  const std::optional<int> finishing = PercentFinishing();
  Label_Aufnahme->setText(recording_ || !finishing ? recordingSign_ : FinishingText());
  Label_Aufnahme->adjustSize();
  Label_Aufnahme->move(Panel_Bild->pos() + QPoint(6, 6));
  Label_Aufnahme->raise();
  Label_Aufnahme->setVisible(recording_.has_value() || finishing.has_value());
}

}  // namespace protarion

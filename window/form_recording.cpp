// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording what the picture area shows as a video: File → "Record video…" / "Stop recording",
// the sign over the picture and the boxes. The recordings themselves are RecordingController's.
#include <QAction>
#include <QFileInfo>
#include <QLabel>

#include "form_main.h"
#include "image_control.h"
#include "recording_controller.h"
#include "save_dialogs.h"

namespace protarion {

void TForm_Main::WireRecordings() {
  recordings_ = std::make_unique<RecordingController>();
  connect(recordings_.get(), &RecordingController::Changed, this, &TForm_Main::ShowRecordingState);
  connect(recordings_.get(), &RecordingController::Ended, this, &TForm_Main::RecordingEnded);
}

RecordingController& TForm_Main::Recordings() { return *recordings_; }

void TForm_Main::RecordVideo1Click() {
  if (recordings_->Recording()) {
    recordings_->Stop();
    return;
  }
  saveDialogs_->AskSavePath(
      this, DialogTitleOf(RecordVideo1),
      SuggestedPath(QStandardPaths::MoviesLocation, lastSaveFolder_, QStringLiteral("protarion"),
                    QStringLiteral("mp4"), QDateTime::currentDateTime()),
      QStringLiteral("MP4 (*.mp4);;WebM (*.webm);;GIF (*.gif)"), [this](const QString& path) {
        // The picture's size now; a resize later is scaled to it.
        if (leaving_ == Leaving::No) recordings_->Start(path, PictureToSave().size());
      });
}

void TForm_Main::FramePresented(const QImage& finishedAtoms) {
  if (!recordings_->Recording()) return;
  // The chart view records the chart as its last finished drawing left it.
  recordings_->Take(AtomViewSelected() ? finishedAtoms : finishedChart_.Of(Image_Verlauf->GetCanvas().Bitmap()));
}

void TForm_Main::RecordingEnded(const RecordingEnd& end) {
  switch (end.kind) {
    case RecordingEnd::Kind::Written:
      WriteFinished(RecordVideo1, end.path, QString());
      break;
    case RecordingEnd::Kind::FellBehind:
      // The file is there and plays: the recording only stopped early.
      lastSaveFolder_ = QFileInfo(end.path).absolutePath();
      Tell(RecordVideo1, fellBehindText_, end.path, keptFramesText_);
      break;
    case RecordingEnd::Kind::Failed:
      WriteFinished(RecordVideo1, end.path, end.why);
      break;
  }
}

void TForm_Main::FinishRecordings() {
  recordings_->StopAll();
  // A WebM encodes its frames only now, which may take a while: the user sees how far it is.
  if (recordings_->PercentFinishing()) {
    // The item reads "Record video" again by now.
    saveDialogs_->WaitWhileFinishing(
        this, DialogTitleOf(RecordVideo1),
        [this] { return finishingVideo_.arg(recordings_->PercentFinishing().value_or(100)); },
        [this] { return recordings_->PercentFinishing().value_or(100); },
        [this] { return !recordings_->PercentFinishing(); });
  }
  // Their ends are told now, while the window is still there.
  recordings_->WaitForFiles();
}

void TForm_Main::ShowRecordingState() {
  const bool recording = recordings_->Recording();
  RecordVideo1->setText(recording ? stopRecordingCaption_ : recordCaption_);
  const std::optional<int> finishing = recordings_->PercentFinishing();
  Label_Aufnahme->setText(recording || !finishing ? recordingSign_ : finishingVideo_.arg(*finishing));
  Label_Aufnahme->adjustSize();
  Label_Aufnahme->move(Panel_Bild->pos() + QPoint(6, 6));
  Label_Aufnahme->raise();
  Label_Aufnahme->setVisible(recording || finishing.has_value());
}

}  // namespace protarion

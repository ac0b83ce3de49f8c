// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recording what the picture area shows as a video: File → "Record video…" / "Stop recording",
// the sign over the picture and the boxes. The recordings themselves are RecordingController's.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include "form_main.h"
#include "image_control.h"
#include "reaction_sounds.h"
#include "recording_controller.h"
#include "save_dialogs.h"

namespace protarion {

void TForm_Main::WireRecordings() {
  recordings_ = std::make_unique<RecordingController>();
  connect(recordings_.get(), &RecordingController::Changed, this, &TForm_Main::ShowRecordingState);
  connect(recordings_.get(), &RecordingController::Ended, this, &TForm_Main::RecordingEnded);
  // The reaction sounds go with the frames recorded.
  WindowSounds().SetCueListener([recordings = QPointer<RecordingController>(recordings_.get())](const SoundCue& cue) {
    if (recordings) recordings->Hear(cue);
  });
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
    case RecordingEnd::Kind::OutOfRoom:
      lastSaveFolder_ = QFileInfo(end.path).absolutePath();
      Tell(RecordVideo1, outOfRoomText_, end.path, end.why + QLatin1Char('\n') + keptFramesText_);
      break;
    case RecordingEnd::Kind::Failed:
      WriteFinished(RecordVideo1, end.path, end.why);
      break;
    case RecordingEnd::Kind::Nothing:
      Tell(RecordVideo1, nothingRecordedText_, end.path, noFileText_);
      break;
  }
}

QString TForm_Main::FinishingText() const {
  const std::optional<RecordingController::Finishing> least = recordings_->LeastFinished();
  if (!least) return finishingVideo_.arg(100);
  if (least->secondsLeft < 0) return finishingVideo_.arg(least->percent);
  return finishingVideoLeft_.arg(least->percent).arg(least->secondsLeft);
}

void TForm_Main::FinishRecordings() {
  recordings_->StopAll();
  // An MP4 or WebM encodes its frames only now, which may take a while: the user sees how far it is.
  const auto percent = [this] {
    const std::optional<RecordingController::Finishing> least = recordings_->LeastFinished();
    return least ? least->percent : 100;
  };
  if (recordings_->LeastFinished()) {
    // The item reads "Record video" again by now.
    saveDialogs_->WaitWhileFinishing(
        this, DialogTitleOf(RecordVideo1), [this] { return FinishingText(); }, percent,
        [this] { return !recordings_->LeastFinished(); });
  }
  // Their ends are told now, while the window is still there.
  recordings_->WaitForFiles();
}

void TForm_Main::ShowRecordingState() {
  const bool recording = recordings_->Recording();
  RecordVideo1->setText(recording ? stopRecordingCaption_ : recordCaption_);
  const bool finishing = recordings_->LeastFinished().has_value();
  Label_Aufnahme->setText(recording || !finishing ? recordingSign_ : FinishingText());
  Label_Aufnahme->adjustSize();
  Label_Aufnahme->move(Panel_Bild->pos() + QPoint(6, 6));
  Label_Aufnahme->raise();
  Label_Aufnahme->setVisible(recording || finishing);
}

}  // namespace protarion

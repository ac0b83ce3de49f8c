// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: start-up, resize, shutdown, pause, slider and language menus,
// and what the run needs of the window.
#include "form_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "about_panel.h"
#include "accessible_widgets.h"
#include "atom_view.h"
#include "background_writes.h"
#include "glyph_sprites.h"
#include "history_chart.h"
#include "idle_priority.h"
#include "image_control.h"
#include "control_captions.h"
#include "main_layout.h"
#include "particle_store.h"
#include "recording_controller.h"
#include "run.h"
#include "run_state.h"
#include "save_dialogs.h"
#include "menu_captions.h"
#include "spoken_texts.h"
#include "termination.h"
#include "version_grid.h"
#include "view_toggle.h"

namespace protarion {

namespace {

constexpr int SamplingInterval = 1000;
static_assert(std::tuple_size_v<decltype(MenuCaptions::speeds)> == Speeds.size());

}  // namespace

TForm_Main::~TForm_Main() {
  // The atom images die with the picture area; nothing may reach them through the shared state.
  AtomImages = {nullptr, nullptr};
}

bool TForm_Main::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      activated_ = true;
      FormActivate();
      break;
    case QEvent::Move:
    case QEvent::WindowStateChange:
      FitOuterSizeToLayoutOnce();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TForm_Main::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (std::exchange(shownBefore_, true)) return;
  // The first show asks the window system for activation. Without a window manager nothing may
  // ever activate the window; the handler then runs once after the show has been handled, so
  // the title carries the version all the same.
  activateWindow();
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!activated_) FormActivate();
      },
      Qt::QueuedConnection);
}

void TForm_Main::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
  FitOuterSizeToLayoutOnce();
}

void TForm_Main::FitOuterSizeToLayoutOnce() {
  // Not while maximised or full screen: the window system holds the size to return to, and it is
  // fitted when the window comes back to it.
  if (windowState() != Qt::WindowNoState || windowHandle() == nullptr) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame.isNull()) return;  // no frame known yet
  // A window manager that maximised the window may still report the thinner frame of a maximised
  // window after the window is back to its own size, and tell of the new frame later without
  // any event reaching the window. A fit made with a frame that then changes is made again,
  // unless the window's size was changed since; the frame is looked at for two seconds after
  // each fit.
  if (fittedSize_.isValid() && (frame == fittedFrame_ || size() != fittedSize_)) return;
  fittedFrame_ = frame;
  fittedSize_ = LayoutOuterSize.shrunkBy(frame);
  resize(fittedSize_);
  const bool checking = frameChecksLeft_ > 0;
  frameChecksLeft_ = 20;
  if (!checking) CheckFrameSoon();
}

void TForm_Main::CheckFrameSoon() {
  QTimer::singleShot(100, this, [this] {
    FitOuterSizeToLayoutOnce();
    if (--frameChecksLeft_ > 0) CheckFrameSoon();
  });
}

void TForm_Main::closeEvent(QCloseEvent* event) {
  FormClose();
  // A close joining a way out that waits leaves the window, and the boxes over it, to that way out.
  event->setAccepted(leaving_ == Leaving::Left);
}

void TForm_Main::FormCreate() {
  move(0, 0);
  // Qt paints every widget through an off-screen buffer already, so the window, the gauge
  // column and the gauges need no switch for it.
  ScrollBar_nChange();
  Opt_DeutschClick();
  Panel_About->hide();
  UpdateSaveHistoryItem();
  SetSpeciesPalette(SpeciesPalette::Standard);  // the palette item starts unchecked
  Paused = false;
  DrawImageIndex = 0;

  // The atom images reach the screen through one view over the chart image (atom_view.h).
  AtomImageView = new AtomView(Panel_Bild);
  AtomImageView->setGeometry(0, 0, 760, 640);
  AtomImageView->raise();
  AtomImageView->show();
  for (ImageControl*& image : AtomImages) {
    // Image 1 lies on top of image 0: the view shows it while both are shown.
    image = new ImageControl(760, 640, AtomImageView->ImageHolder());
    image->SetStretch(true);
    image->setGeometry(0, 0, 760, 640);
    image->GetCanvas().SetBrushColor(Qt::black);
    image->GetCanvas().FillRect(0, 0, 760, 640);
  }
  Image_Verlauf->lower();
  Image_Verlauf->SetStretch(true);
  Image_Verlauf->setGeometry(0, 0, 3000, 2000);
  // Paints the layout picture red; the bitmap keeps its size until the first resize.
  Image_Verlauf->GetCanvas().SetBrushColor(Qt::red);
  Image_Verlauf->GetCanvas().FillRect(0, 0, 3000, 2000);

  LowerToIdlePriority();
}

void TForm_Main::KeepOuterSizeAtLeastMinimum() {
  // The frame as the window system reports it; frameGeometry() can lag behind inside a resize.
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize smallestInner(std::max(0, MinimumOuterSize - frame.left() - frame.right()),
                            std::max(0, MinimumOuterSize - frame.top() - frame.bottom()));
  // From now on the window system itself refuses smaller sizes.
  setMinimumSize(smallestInner);
  if (height() < smallestInner.height()) resize(width(), smallestInner.height());
  if (width() < smallestInner.width()) resize(smallestInner.width(), height());
}

void TForm_Main::FormResize() {
  KeepOuterSizeAtLeastMinimum();

  // The menu bar wraps onto more lines when the window is narrow; the client area is the rest.
  MainMenu1->resize(width(), MainMenu1->height());
  const int menuHeight = std::min(height(), MainMenu1->heightForWidth(width()));
  MainMenu1->setGeometry(0, 0, width(), menuHeight);
  client_->setGeometry(0, menuHeight, width(), height() - menuHeight);

  const MainLayout layout = ComputeMainLayout(client_->width(), client_->height());
  Panel_Bttm->setGeometry(layout.bottomBar);
  Panel_Rght->setGeometry(layout.rightColumn);
  Panel_Bild->setGeometry(layout.picture);

  for (QProgressBar* gauge : Gauges()) {
    gauge->resize(gauge->width(), layout.gaugeHeight);
  }
  for (QLabel* count : {Label_H, Label_D, Label_He3, Label_He}) count->move(count->x(), layout.countTop);
  for (QLabel* caption : {Label_Wasserstoff, Label_Deuterium, Label_Helium3, Label_Helium}) {
    caption->move(caption->x(), layout.captionTop);
  }
  Label_3->move(Label_3->x(), layout.massNumberTop);

  for (ImageControl* image : AtomImages) {
    image->setGeometry(layout.images);
    image->GetCanvas().SetSize(layout.bitmap.width(), layout.bitmap.height());
  }
  WorldWidth = layout.world.width();
  WorldHeight = layout.world.height();
  AtomImageView->setGeometry(layout.images);
  AtomImageView->repaint();

  Image_Verlauf->setGeometry(layout.images);
  Image_Verlauf->GetCanvas().SetSize(layout.bitmap.width(), layout.bitmap.height());
  Image_Verlauf->RepaintNow();
}

// Closing the window runs FormClose.
void TForm_Main::Exit1Click() { close(); }

void TForm_Main::FormClose() { Leave(); }

// The window is not closed first, so FormClose does not run.
void TForm_Main::Button_ExitClick() { Leave(); }

bool TForm_Main::Leave() {
  if (leaving_ == Leaving::Waiting) return false;
  if (leaving_ == Leaving::Left) return true;
  leaving_ = Leaving::Waiting;
  // The frame loop around the caller, if any, returns after its current frame once this returns.
  StopRequested = true;
  ServeMessages();
  // A file still being written is finished, not left as a temporary, and every failure is seen
  // while the window is still there.
  FinishSaves();
  FinishRecordings();
  saveDialogs_->WaitUntilErrorsAcknowledged();
  leaving_ = Leaving::Left;
  // Only now that no wait of ours runs: the request ends every event loop running on this thread.
  RequestTermination();
  return true;
}

void TForm_Main::Button_PauseClick() {
  Paused = !Paused;
  Button_Pause->setText(QString::fromUtf8(Paused ? ControlCaptions.resume : ControlCaptions.pause));
  RunStateChanged();
  ServeMessages();
}

void TForm_Main::ScrollBar_nChange() {
  StopRequested = true;
  Label_n->setText(QString::fromUtf8(ControlCaptions.atomsLabel) + QString::number(ScrollBar_n->value()));
}

void TForm_Main::SetMenuCaptions(const MenuCaptions& captions) {
  Sprache1->setTitle(QString::fromUtf8(captions.language));
  File1->setTitle(QString::fromUtf8(captions.file));
  Exit1->setText(QString::fromUtf8(captions.exit));
  Help1->setTitle(QString::fromUtf8(captions.help));
  Help2->setText(QString::fromUtf8(captions.helpItem));
  Version1->setText(QString::fromUtf8(captions.version));
  Ansicht1->setTitle(QString::fromUtf8(captions.view));
  Geschwindigkeit1->setTitle(QString::fromUtf8(captions.speed));
  for (size_t i = 0; i < SpeedItems.size(); ++i)
    SpeedItems[i]->setText(QString::fromUtf8(captions.speeds[i]));
  Schneller1->setText(QString::fromUtf8(captions.faster));
  Langsamer1->setText(QString::fromUtf8(captions.slower));
  Einzelbild1->setText(QString::fromUtf8(captions.singleFrame));
  SavePicture1->setText(QString::fromUtf8(captions.savePicture));
  CopyPicture1->setText(QString::fromUtf8(captions.copyPicture));
  SaveHistory1->setText(QString::fromUtf8(captions.saveHistory));
  recordCaption_ = QString::fromUtf8(captions.recordVideo);
  stopRecordingCaption_ = QString::fromUtf8(captions.stopRecording);
  recordingSign_ = QString::fromUtf8(captions.recordingSign);
  finishingVideo_ = QString::fromUtf8(captions.finishingVideo);
  finishingVideoLeft_ = QString::fromUtf8(captions.finishingVideoLeft);
  ShowRecordingState();
  ColourBlind1->setText(QString::fromUtf8(captions.colourBlind));
  saveFailedText_ = QString::fromUtf8(captions.saveFailed);
  fellBehindText_ = QString::fromUtf8(captions.fellBehind);
  keptFramesText_ = QString::fromUtf8(captions.keptFrames);
  ApplySpokenTexts(*captions.spoken);
}

void TForm_Main::Opt_DeutschClick() {
  Opt_Deutsch->setChecked(true);
  SetMenuCaptions(GermanCaptions);
}

void TForm_Main::Opt_EnglishClick() {
  Opt_English->setChecked(true);
  SetMenuCaptions(EnglishCaptions);
}

void TForm_Main::FormActivate() { about::FormActivate(this, StringGrid_VersionsInfo); }

void TForm_Main::Version1Click() {
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr && !Panel_About->isAncestorOf(focus)) focusBeforeAbout_ = focus;
  about::Version1Click(this, Panel_About, StringGrid_VersionsInfo, Label_Protarion);
  Button_About_OK->setFocus(Qt::OtherFocusReason);
}

void TForm_Main::Button_About_OKClick() {
  about::Button_About_OKClick(Panel_About);
  if (focusBeforeAbout_) focusBeforeAbout_->setFocus(Qt::OtherFocusReason);
}

void TForm_Main::Button_H_BrennenClick() {
  // A start taken while a way out serves the messages would run on inside it.
  if (leaving_ != Leaving::No) return;
  runStarted_ = true;
  StartRun(*this);
}

void TForm_Main::Timer1Timer() {
  finishedChart_.Redraw(Image_Verlauf->GetCanvas().Bitmap(),
                        [this] { HistoryTick(Image_Verlauf->GetCanvas(), ScrollBar_n->value()); });
  Image_Verlauf->RepaintNow();
  UpdateSaveHistoryItem();
  notices_->Changed();
}

void TForm_Main::Button_GraphClick() {
  ToggleChartView(Button_Graph, Button_H_Brennen, Image_Verlauf->GetCanvas());
  Image_Verlauf->RepaintNow();
  NamePictureArea();
}

void TForm_Main::ToggleFullScreen() {
  if (isFullScreen()) {
    showMaximized();
  } else {
    showFullScreen();
  }
}

void TForm_Main::LeaveFullScreen() {
  if (isFullScreen()) showMaximized();
}

void TForm_Main::EscapePressed() {
  if (Panel_About->isVisible()) {
    Button_About_OKClick();
  } else {
    LeaveFullScreen();
  }
}

void TForm_Main::FocusExitButton() { Button_Exit->setFocus(); }

void TForm_Main::EnableGraphButton() { Button_Graph->setEnabled(true); }

int32_t TForm_Main::SliderPosition() const { return ScrollBar_n->value(); }

void TForm_Main::SetGaugeMaxima(int32_t maximum) {
  for (Gauge* gauge : Gauges()) {
    // QProgressBar empties itself when its value lies above the new maximum; the gauge keeps
    // showing the last count instead (full when it lies above).
    gauge->setMaximum(maximum);
    gauge->ShowCount(gauge->Count());
  }
}

void TForm_Main::StartSamplingTimer() {
  // QTimer::start() restarts a running timer; one already running at this interval keeps its phase.
  // The start has just emptied the history: nothing to save until its first sample.
  UpdateSaveHistoryItem();
  if (Timer1->isActive() && Timer1->interval() == SamplingInterval) return;
  Timer1->start(SamplingInterval);
}

void TForm_Main::ShowCounts(int32_t h, int32_t d, int32_t he3, int32_t he4) {
  const std::array<Gauge*, 4> gauges = Gauges();
  const std::array<QLabel*, 4> labels{Label_H, Label_D, Label_He3, Label_He};
  const std::array<int32_t, 4> counts{h, d, he3, he4};
  // H can pass the seeded number by the H that He3 + He3 releases: the gauge then shows full.
  for (size_t i = 0; i < gauges.size(); ++i) gauges[i]->ShowCount(counts[i]);
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText(QString::number(counts[i]));
  notices_->Changed();
}

std::array<Gauge*, 4> TForm_Main::Gauges() const {
  return {ProgressBar_H, ProgressBar_D, ProgressBar_He3, ProgressBar_He};
}

bool TForm_Main::AtomViewSelected() const { return Button_Graph->text() == AtomViewCaption; }

void TForm_Main::RunStateChanged() {
  Einzelbild1->setEnabled(CanStepFrame());
  notices_->Changed();
}

void TForm_Main::SpeedItemClick(Speed speed) {
  Pacing.speed = speed;
  SpeedItems[static_cast<size_t>(speed)]->setChecked(true);
}

void TForm_Main::SchnellerClick() { SpeedItemClick(Faster(Pacing.speed)); }

void TForm_Main::LangsamerClick() { SpeedItemClick(Slower(Pacing.speed)); }

void TForm_Main::Einzelbild1Click() { StepFrame(*this); }

double TForm_Main::RefreshRate() const { return screen()->refreshRate(); }

void TForm_Main::AtomImagesSwitched() { AtomImageView->Present(); }

}  // namespace protarion

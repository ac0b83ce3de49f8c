// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the picture area, the About panel, the control bar, the gauge column, the
// menu and the sampling timer, every control at a fixed place in device pixels.
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "accessible_widgets.h"
#include "frame_pacing.h"
#include "run_host.h"
#include "save_files.h"
#include "sound_track.h"
#include "version_grid.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStyle;
class QTableWidget;
class QTimer;

namespace protarion {

class AtomView;
class BackgroundWrites;
class ImageControl;
class RecordingController;
struct RecordingEnd;
struct SpokenTexts;
class SaveDialogs;
struct MenuCaptions;

class TForm_Main : public QWidget, public RunHost {
  Q_OBJECT
 public:
  // Builds every control from the layout and ends with FormCreate.
  TForm_Main();
  ~TForm_Main() override;

  // The named components; each is also its control's objectName().
  PictureArea* Panel_Bild;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* SavePicture1;
  QAction* CopyPicture1;
  QAction* SaveHistory1;
  // "Record video…" (Ctrl+R), which reads "Stop recording" while a recording runs.
  QAction* RecordVideo1;
  QAction* N2;
  QAction* Exit1;
  QMenu* Help1;
  QAction* Version1;
  // The view menu at the end of the bar: speed, single frame and palette.
  QMenu* Ansicht1;
  // Its speed submenu: radio items for the speeds of Speeds, in that order (Opt_Viertel,
  // Opt_Halb, Opt_Normal with Ctrl+0, Opt_Doppelt, Opt_Vierfach, Opt_Maximal), then below a
  // separator Schneller1 and Langsamer1.
  QMenu* Geschwindigkeit1;
  std::array<QAction*, Speeds.size()> SpeedItems;
  // One frame while a run is paused, key "."; enabled only then.
  QAction* Einzelbild1;
  // Ctrl++ (or Ctrl+=) one speed up, Ctrl+- one down; the window holds them as well as the menu,
  // so the keys work wherever the focus is.
  QAction* Schneller1;
  QAction* Langsamer1;
  QAction* N3;
  QAction* ColourBlind1;
  // Checkable: the light background for a projector, with ColourBlind1 or without.
  QAction* Projector1;
  // The sound submenu: radio items loud (checked at the start), quiet, off, as SoundLevel.
  QMenu* Ton1;
  std::array<QAction*, 3> SoundItems;
  // Checkable: stars in a colour that never flashes.
  QAction* CalmStars1;
  QMenu* Sprache1;
  QAction* Opt_Deutsch;
  QAction* Opt_English;
  QAction* N1;
  QAction* Help2;
  AboutPanel* Panel_About;
  QLabel* Image_TamoLogo;
  QPushButton* Button_About_OK;
  VersionGrid* StringGrid_VersionsInfo;
  QLabel* Label_Protarion;
  QFrame* Panel_Bttm;
  QPushButton* Button_H_Brennen;
  QPushButton* Button_Exit;
  QFrame* Panel_Rght;
  Gauge* ProgressBar_H;
  Gauge* ProgressBar_D;
  Gauge* ProgressBar_He3;
  Gauge* ProgressBar_He;
  QLabel* Label_H;
  QLabel* Label_D;
  QLabel* Label_He3;
  QLabel* Label_He;
  QLabel* Label_Wasserstoff;
  QLabel* Label_Deuterium;
  QLabel* Label_Helium3;
  QLabel* Label_Helium;
  QLabel* Label_3;
  QPushButton* Button_Pause;
  QScrollBar* ScrollBar_n;
  QLabel* Label_n;
  QPushButton* Button_Graph;
  QTimer* Timer1;
  ImageControl* Image_Verlauf;
  // The one widget through which the atom images reach the screen (atom_view.h).
  AtomView* AtomImageView = nullptr;
  // The sign that a recording runs: over the picture area's top left corner, moving no control.
  QLabel* Label_Aufnahme;

  // RunHost: what the start sequence and the frame loop use of the window.
  void FocusExitButton() override;
  void EnableGraphButton() override;
  int32_t SliderPosition() const override;
  void SetGaugeMaxima(int32_t maximum) override;
  void StartSamplingTimer() override;
  void ShowCounts(int32_t h, int32_t d, int32_t he3, int32_t he4) override;
  bool AtomViewSelected() const override;
  double RefreshRate() const override;
  void RunStateChanged() override;
  // Shows the finished atom image, or the chart while both are hidden.
  void AtomImagesSwitched() override;
  // Hands the picture area's picture to the recording, if one runs.
  void FramePresented(const QImage& finishedAtoms) override;

  // Replaces the file dialog and the error box (tests answer them at once).
  void SetSaveDialogs(std::unique_ptr<SaveDialogs> dialogs);
  // Waits for the files being written and reports their failures (the writing runs beside the
  // animation).
  void FinishSaves();
  // Ends the recording, if one runs, and waits until every recording's file is finished; their
  // failures are told as a save's are.
  void FinishRecordings();
  // Every recording, from its start to its finished file.
  RecordingController& Recordings();
  // Every way out of the program comes here: the exit button, File → Exit, the close box, the
  // window manager's close and the stop signals (which close the window). It stops the run, waits
  // for every file being written or recorded and for the user to acknowledge every failure, then
  // asks the application's message loop to end. A way out taken while another one waits joins
  // that wait: it returns false at once and the first one ends the program. True once the
  // program ends.
  bool Leave();

 public slots:
  void FormCreate();
  void Version1Click();
  void Button_About_OKClick();
  void FormActivate();
  void Opt_DeutschClick();
  void Opt_EnglishClick();
  void Exit1Click();
  void FormResize();
  void FormClose();
  void Button_H_BrennenClick();
  void Button_ExitClick();
  void Button_PauseClick();
  void ScrollBar_nChange();
  void Timer1Timer();
  void Button_GraphClick();
  void SpeedItemClick(Speed speed);
  void SchnellerClick();
  void LangsamerClick();
  void Einzelbild1Click();
  void SavePicture1Click();
  void CopyPicture1Click();
  void SaveHistory1Click();
  void RecordVideo1Click();
  void ColourBlind1Click();
  void Projector1Click();
  void SoundItemClick(SoundLevel level);
  void CalmStars1Click();

  // F11 switches between full screen and the maximised window; Escape closes the About panel
  // when it shows, else leaves full screen.
  void ToggleFullScreen();
  void LeaveFullScreen();
  void EscapePressed();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPictureArea();
  void BuildAboutPanel();
  void BuildControlBar();
  void BuildGaugeColumn();
  void BuildMenu();
  void BuildViewMenu();
  void SetMenuCaptions(const MenuCaptions& captions);
  void KeepOuterSizeAtLeastMinimum();
  // "Save history" acts only once the run has a sample.
  void UpdateSaveHistoryItem();
  // Colours the gauge labels and bars in the active palette.
  void ColourGauges();
  // Asks where to save, offering "<stem>-<moment>.<suffix>" in the user's folder, then writes
  // there beside the animation and reports a failure.
  void AskAndWrite(QAction* item, QStandardPaths::StandardLocation folder, const QString& stem,
                   const QString& suffix, const QString& filter,
                   std::function<QString(const QString&)> write);
  // What the picture area shows, the chart as its last drawing finished it.
  const QImage& PictureToSave() const;
  // Tells of a file that could not be written, if reason says so, in a box and on the standard
  // error; a file written makes its folder the one offered next when a standard one is missing.
  void WriteFinished(const QAction* item, const QString& path, const QString& reason);
  // Tells the user, in the box and on the standard error: the headline, the file, the detail.
  void Tell(const QAction* item, const QString& headline, const QString& path, const QString& detail);
  void FitOuterSizeToLayoutOnce();
  void WireRecordings();
  // Tells how a recording's file came out, as a save's failure is told.
  void RecordingEnded(const RecordingEnd& end);
  // How far the least advanced of the files being finished is and how long it still takes, in words.
  QString FinishingText() const;
  // The item's caption and the sign follow whether a recording runs or a file is being finished.
  void ShowRecordingState();
  // Looks at the fit again every 100 ms while frameChecksLeft_ lasts.
  void CheckFrameSoon();
  std::array<Gauge*, 4> Gauges() const;
  // Names and descriptions for assistive technology, in the menus' language.
  void ApplySpokenTexts(const SpokenTexts& texts);
  // The picture area's name and role follow the view.
  void NamePictureArea();
  // The run in words: going on, paused, ended or not started; the counts; in the chart view the
  // latest sample.
  QString DescribeRun() const;

  // The client area below the menu bar: the panels' parent.
  QWidget* client_;
  std::unique_ptr<SaveDialogs> saveDialogs_;
  std::unique_ptr<BackgroundWrites> writes_;
  // The first line of the save failure message, in the menus' language.
  QString saveFailedText_;
  // The folder of the last file saved in this session; empty before.
  QString lastSaveFolder_;
  std::unique_ptr<RecordingController> recordings_;
  // Waiting: a way out waits for the files or the user; Left: it has asked the program to end.
  enum class Leaving { No, Waiting, Left } leaving_ = Leaving::No;
  QString recordCaption_, stopRecordingCaption_, recordingSign_, finishingVideo_, finishingVideoLeft_;
  // What a recording that could not keep up says of itself and of its file.
  QString fellBehindText_, keptFramesText_, outOfRoomText_, nothingRecordedText_, noFileText_;
  // Image_Verlauf as its last finished drawing left it, for a save chosen during a drawing.
  FinishedPicture finishedChart_;
  // The buttons' and gauges' style.
  QStyle* controlStyle_;
  const SpokenTexts* spoken_ = nullptr;
  FrameChangeNotices* notices_ = nullptr;
  bool runStarted_ = false;
  bool shownBefore_ = false;
  bool activated_ = false;
  // The layout's bounds are the outer size; the inner size can be fitted once the frame is known.
  QMargins fittedFrame_;  // the frame the fit was made for
  QSize fittedSize_;      // the inner size it gave; invalid until the first fit
  int frameChecksLeft_ = 0;
  // Where the focus was before the About panel took it; it goes back there when the panel closes.
  QPointer<QWidget> focusBeforeAbout_;
};

}  // namespace protarion

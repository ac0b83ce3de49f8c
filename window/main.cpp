// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Protarion: opens the main window and runs until the window asks the program to end.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "application_setup.h"
#include "form_main.h"
#include "frame_pacing.h"
#include "frame_stats.h"
#include "idle_priority.h"
#include "sound_thread.h"
#include "stop_signals.h"
#include "termination.h"

int main(int argc, char* argv[]) {
  if (const auto message = protarion::MissingDisplayMessage()) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 1;
  }
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  // Born at normal priority, which it keeps; every other thread is lowered at once, the toolkit's
  // threads the application object has started among them, and threads started later inherit the
  // idle class from the thread that starts them.
  protarion::StartSoundThread();
  protarion::LowerToIdlePriority();
  protarion::SetUpApplication(app);
  // Set before the window is built, whose speed menu shows it.
  const QScreen* screen = QGuiApplication::primaryScreen();
  protarion::Pacing = protarion::AsSpeedOfScreen(
      protarion::PacingFromVariable(std::getenv("PROTARION_FRAME_RATE"), std::cerr),
      screen ? screen->refreshRate() : 0);

  protarion::TForm_Main form;  // its construction ends with FormCreate
  form.showMaximized();        // the first FormResize
  protarion::CloseOnStopSignals(&form);
  if (protarion::StatsRequested(std::getenv("PROTARION_STATS"))) new protarion::FrameStatistics(form, &form);
  if (protarion::TerminationRequested) return 0;
  return QApplication::exec();
}

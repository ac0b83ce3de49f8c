// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests need an application object; they draw offscreen unless built to use the X display
// (PROTARION_TEST_ON_DISPLAY) and one is there.
#include <gtest/gtest.h>

#include <QApplication>

#include "application_setup.h"
#include "sound_thread.h"

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
#ifdef PROTARION_TEST_ON_DISPLAY
  // On the X display when there is one.
  const bool onDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
#else
  const bool onDisplay = false;
#endif
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !onDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  // As the program does, before anything lowers the priority.
  protarion::StartSoundThread();
  protarion::SetUpApplication(app);
  return RUN_ALL_TESTS();
}

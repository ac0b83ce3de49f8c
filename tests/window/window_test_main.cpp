// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests need an application object; without a display they draw offscreen.
#include <gtest/gtest.h>

#include <QApplication>

#include "application_setup.h"
#include "sound_thread.h"

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  // As the program does, before anything lowers the priority.
  protarion::StartSoundThread();
  protarion::SetUpApplication(app);
  return RUN_ALL_TESTS();
}

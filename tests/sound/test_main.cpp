// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound tests need an application: the lookup asks it for the executable's folder, the
// stream runs a Qt thread and the alert sound is the application's.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef PROTARION_INSTALLED_DATA
  // As where the program is installed: the desktop's data folders hold its sounds.
  qputenv("XDG_DATA_DIRS", PROTARION_INSTALLED_DATA);
#endif
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

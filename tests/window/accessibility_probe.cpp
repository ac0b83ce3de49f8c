// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program opens it, for reading its accessibility tree from outside
// (atspi_tree_test.py) and for a screen reader (orca_speech_test.py). Arguments:
// - "english": calls the English language handler first, as no user can (the item stays disabled).
// The tests start it with PROTARION_NORMAL_PRIORITY=1: at idle priority the window answers a
// screen reader only when no other process wants a core, and the screen reader gives up on a
// question after 0.8 s, so a test beside other work would hear silence for reasons of the load.
// Runs until it is terminated.
#include <QApplication>
#include <QStringList>

#include "application_setup.h"
#include "form_main.h"

int main(int argc, char* argv[]) {
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  protarion::SetUpApplication(app);
  const QStringList arguments = QApplication::arguments();
  protarion::TForm_Main form;
  if (arguments.contains(QStringLiteral("english"))) form.Opt_EnglishClick();
  form.showMaximized();
  return QApplication::exec();
}

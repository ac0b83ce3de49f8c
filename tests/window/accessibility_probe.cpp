// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program opens it, for reading its accessibility tree from outside
// (atspi_tree_test.py). With the argument "english" it calls the English language handler first,
// as no user can (the item stays disabled). Runs until it is terminated.
#include <QApplication>
#include <cstring>

#include "application_setup.h"
#include "form_main.h"

int main(int argc, char* argv[]) {
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  protarion::SetUpApplication(app);
  protarion::TForm_Main form;
  if (argc > 1 && std::strcmp(argv[1], "english") == 0) form.Opt_EnglishClick();
  form.showMaximized();
  return QApplication::exec();
}

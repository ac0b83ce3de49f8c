// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the program opens it, for reading its accessibility tree from outside
// (atspi_tree_test.py) and for a screen reader (orca_speech_test.py). Arguments:
// - "english": calls the English language handler first, as no user can (the item stays disabled);
// - "normal-priority": puts every thread back to normal priority after the window lowered them.
//   At idle priority the window answers a screen reader only when no other process wants a core,
//   and the screen reader gives up on a question after 0.8 s; a test beside other work would then
//   hear silence for reasons of the machine's load.
// Runs until it is terminated.
#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>

#include <QApplication>
#include <QStringList>
#include <cstdlib>

#include "application_setup.h"
#include "form_main.h"

namespace {

void RaiseToNormalPriority() {
  DIR* threads = opendir("/proc/self/task");
  if (threads == nullptr) return;
  while (const dirent* entry = readdir(threads)) {
    const int thread = std::atoi(entry->d_name);
    if (thread <= 0) continue;
    const sched_param normal{};
    sched_setscheduler(thread, SCHED_OTHER, &normal);
    setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 0);
  }
  closedir(threads);
}

}  // namespace

int main(int argc, char* argv[]) {
  protarion::SetUpScreenScaling();
  QApplication app(argc, argv);
  protarion::SetUpApplication(app);
  const QStringList arguments = QApplication::arguments();
  protarion::TForm_Main form;
  if (arguments.contains(QStringLiteral("english"))) form.Opt_EnglishClick();
  if (arguments.contains(QStringLiteral("normal-priority"))) RaiseToNormalPriority();
  form.showMaximized();
  return QApplication::exec();
}

#pragma once
// Stars need fonts, fonts need an application, and the window needs a widget application; one
// on the offscreen platform serves every benchmark. Nothing is shown on a screen.
#include <QApplication>

namespace protarion::bench {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "protarion-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: a widget application torn down among the exit handlers crashes in Qt's own.
  new QApplication(argc, argv);
}

}  // namespace protarion::bench

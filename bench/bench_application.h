#pragma once
// Drawing text and encoding pictures need a Qt application; the benchmarks make one, never shown.
#include <QGuiApplication>

namespace protarion::bench {

inline void EnsureApplication() {
  static int argc = 1;
  static char name[] = "protarion-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
}

}  // namespace protarion::bench

#include "application_setup.h"

#include <QApplication>
#include <QStyleFactory>

namespace protarion {

std::optional<std::string> MissingDisplayMessage() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!qEnvironmentVariableIsEmpty(name)) return std::nullopt;
  }
  return std::string(
      "protarion: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
      "run it under Xvfb instead: xvfb-run ./scripts/start.sh");
}

void DisableScreenScaling() {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

void SetUpApplication(QApplication& app) {
  // Only the application name: a display name set as well would be appended to every window
  // title by the platform ("Protarion 1.5.0.0 — Protarion").
  QApplication::setApplicationName(QStringLiteral("Protarion"));
  // Names the installed desktop entry, so Wayland compositors show its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral(PROTARION_APP_ID));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  app.setQuitOnLastWindowClosed(false);
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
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

void SetUpScreenScaling() {
  // The factor exactly as the desktop asks for it: at 150 % the window matches every other
  // program instead of jumping to 200 % (Round) or staying at 100 % (Floor). The picture area's
  // bitmaps handle fractional factors themselves (ImageControl). QT_SCALE_FACTOR_ROUNDING_POLICY
  // still overrides this for a user who prefers whole factors.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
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

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program start does around the application object.
#include <optional>
#include <string>

class QApplication;

namespace protarion {

// The one-line message for a start without any display to open the window on, or nothing
// when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names one.
std::optional<std::string> MissingDisplayMessage();

// Controls are placed in logical pixels, which Qt enlarges by the screen's scale factor (the
// desktop's, or QT_SCALE_FACTOR / QT_SCREEN_SCALE_FACTORS). Fixes how a factor the screen reports
// is rounded. Must run before the application object exists.
void SetUpScreenScaling();

// Application title, desktop entry name, the Fusion style, and termination only on request (closing the last
// window alone does not end the program; FormClose asks for it).
void SetUpApplication(QApplication& app);

}  // namespace protarion

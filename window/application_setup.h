#pragma once
// What the program start does around the application object.
#include <optional>
#include <string>

class QApplication;

namespace protarion {

// The one-line message for a start without any display to open the window on, or nothing
// when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM names one.
std::optional<std::string> MissingDisplayMessage();

// Controls are placed in device pixels whatever the screen's resolution: turns Qt's high-DPI
// scaling off. Must run before the application object exists.
void DisableScreenScaling();

// Application title, desktop entry name, the Fusion style, and termination only on request (closing the last
// window alone does not end the program; FormClose asks for it).
void SetUpApplication(QApplication& app);

}  // namespace protarion

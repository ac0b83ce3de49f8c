#include "run_state.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace protarion {

bool StopRequested = false;
bool Paused = false;
uint8_t DrawImageIndex = 0;
std::array<ImageControl*, 2> AtomImages{nullptr, nullptr};

void ServeMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stop_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace protarion {
namespace {

// A signal handler may only write a byte; the window's thread reads it as a message.
int signalPair[2] = {-1, -1};
// Becomes null when the window deletes its child notifier, so a later call does not delete it
// twice.
QPointer<QSocketNotifier> notifier;

// Writes the byte first, then restores the default action for this one signal, so a repeat ends
// the process even while the window's thread is busy.
void OnStopSignal(int number) {
  const char byte = char(number);
  [[maybe_unused]] const ssize_t written = ::write(signalPair[1], &byte, 1);
  struct sigaction fallBack {};
  fallBack.sa_handler = SIG_DFL;
  ::sigaction(number, &fallBack, nullptr);
}

}  // namespace

void CloseOnStopSignals(QWidget* window) {
  if (signalPair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPair) != 0) {
    std::fprintf(stderr, "protarion: the end of the session cannot wait for files being written: %s\n",
                 std::strerror(errno));
    return;
  }
  delete notifier;
  notifier = new QSocketNotifier(signalPair[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char bytes[16];
    // Reads until the non-blocking socket is empty, so signals that arrived together lead to one
    // close.
    while (::read(signalPair[0], bytes, sizeof bytes) > 0) {
    }
    window->close();
  });
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Installed last, once the socket pair exists for the handler to write to; a later call also
  // rearms signals that fell back to the default.
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);
}

}  // namespace protarion

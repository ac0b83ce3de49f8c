// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FFmpeg's failures in one line: its error code's text, with the last error message FFmpeg's
// libraries logged on this thread, which often says what the code cannot ("width not divisible
// by 2"). FFmpeg's log goes nowhere else, so no run prints lines of its own.
#include <string>

namespace protarion {

// Routes FFmpeg's log into this thread's last message; once per process is enough.
void CaptureFfmpegLog();
// Forgets the message logged so far on this thread, so that an old one is never told with a
// new failure.
void ForgetFfmpegMessage();
// "Invalid argument (the width must be even)": the code's text and the message logged since
// ForgetFfmpegMessage, if any; the message is then forgotten.
std::string FfmpegReason(int code);

}  // namespace protarion

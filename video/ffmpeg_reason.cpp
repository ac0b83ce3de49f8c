// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ffmpeg_reason.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace protarion {
namespace {

// Per thread: two recordings (one being finished, one recording) fail apart.
thread_local std::string lastMessage;

void KeepError(void* object, int level, const char* format, va_list arguments) {
  if (level > AV_LOG_ERROR) return;
  char line[512];
  if (std::vsnprintf(line, sizeof line, format, arguments) < 0) return;
  // Named by the part of FFmpeg that says it ("libx264: ..."), without its address.
  const AVClass* kind = object != nullptr ? *static_cast<const AVClass* const*>(object) : nullptr;
  std::string text = kind != nullptr ? std::string(kind->item_name(object)) + ": " + line : line;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '.')) text.pop_back();
  // One line, even when FFmpeg's message had several.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (!text.empty()) lastMessage = text;
}

}  // namespace

void CaptureFfmpegLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(KeepError); });
}

void ForgetFfmpegMessage() { lastMessage.clear(); }

std::string FfmpegReason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  std::string reason = text;
  if (!lastMessage.empty() && lastMessage != reason) reason += " (" + lastMessage + ")";
  lastMessage.clear();
  return reason;
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recording from the window goes: the encoder itself for a format whose codec keeps the
// window's pace, else a DeferredVideo (WindowEncodingOf). Either keeps the disk's reserve free
// (RecordingRoom).
#include <memory>
#include <string>

#include "deferred_video.h"
#include "video_recorder.h"

namespace protarion {

// The opened sink, or null with the reason in `error`. `progress` is told only while a deferred
// video is encoded.
std::unique_ptr<VideoSink> OpenWindowVideo(const std::string& path, int width, int height, int rate,
                                           DeferredVideo::Progress progress, std::string& error);

}  // namespace protarion

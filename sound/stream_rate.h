// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rate of the one playback stream (16-bit mono), the rate the shipped sounds are made at;
// apart from the stream so that Qt-free code (the fuzz target of the load path) can use it.
#include <cstdint>

namespace protarion {

inline constexpr int32_t StreamSampleRate = 22050;

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the load path of a reaction sound as the player takes it: the input is a file's bytes,
// decoded and then resampled to the stream's rate.
#include <cstddef>
#include <cstdint>

#include "stream_rate.h"
#include "wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  protarion::LoadWav({data, size}, protarion::StreamSampleRate);
  return 0;
}

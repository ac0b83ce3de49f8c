// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "small_disk.h"

#include <stdlib.h>

#include <chrono>
#include <random>
#include <thread>

namespace protarion::testing {

bool SmallDiskTest::WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!condition()) {
    // Checked only after the condition has failed, so the condition is tried at least once even if
    // a single call outlasts the deadline.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

ReserveOf::ReserveOf(long long bytes) { setenv("PROTARION_RECORDING_RESERVE", std::to_string(bytes).c_str(), 1); }

// Removes the variable instead of restoring an earlier value, so two of these must not overlap.
ReserveOf::~ReserveOf() { unsetenv("PROTARION_RECORDING_RESERVE"); }

QImage NoisePicture(int width, int height, int k) {
  // Seeded from k alone, so the same k and size give the same picture again.
  std::mt19937 random(unsigned(k) + 1);
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    // Format_RGB32 wants the top byte 0xff; the low 24 bits of one draw fill red, green and blue.
    for (int x = 0; x < width; ++x) line[x] = 0xff000000u | (random() & 0xffffffu);
  }
  return picture;
}

}  // namespace protarion::testing

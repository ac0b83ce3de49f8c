// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Consecutive atom images of a fresh run as the window draws them, at the window's usual picture
// size of 1198 x 898 in a 1200 x 900 world, for the benchmarks that take finished pictures.
#include <QImage>
#include <vector>

namespace protarion {

std::vector<QImage> FramesOfARun(int atoms, int frames);

}  // namespace protarion

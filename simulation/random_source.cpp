// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

namespace protarion {

// 0 at program start and never reseeded: the first run after a start is always the same.
uint32_t RandomSeed = 0;

}  // namespace protarion

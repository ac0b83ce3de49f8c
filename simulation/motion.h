// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "particle_store.h"

namespace protarion {

// Moves every live particle of s, slot 1 upwards: velocity plus jitter, then the wall tests.
void MoveSpecies(Species s);

}  // namespace protarion

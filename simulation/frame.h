// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "reaction_effects.h"

namespace protarion {

// How ReactHH and ReactDH find their pair: the fast close-pair search, or the plain scan of
// every pair.
// Both meet the same pairs in the same order, so a run is the same either way.
enum class PairSearch { Fast, Plain };

// One frame without drawing: the three reaction passes, then H, D, He3 and He4 move.
void SimulateFrame(ReactionEffects& effects, PairSearch search = PairSearch::Fast);

}  // namespace protarion

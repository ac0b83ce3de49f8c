// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "reaction_effects.h"

namespace protarion {

// H + H -> D, D + H -> He3, He3 + He3 -> He4 + 2 H. Each pass ends at its first reaction.
void ReactHH(ReactionEffects& effects);
void ReactDH(ReactionEffects& effects);
void ReactHe3He3(ReactionEffects& effects);

// The H + H and D + H passes with the plain scan of every pair: the reference for the fast
// close-pair searches, which meet the same pairs in the same order.
void ReactHHPlain(ReactionEffects& effects);
void ReactDHPlain(ReactionEffects& effects);

}  // namespace protarion

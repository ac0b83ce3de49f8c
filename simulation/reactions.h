// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "reaction_effects.h"

namespace protarion {

// The sizes in points of the stars the passes draw.
inline constexpr int32_t HHStarSize = 60;
inline constexpr int32_t DHStarSize = 120;
inline constexpr int32_t He3He3StarSize = 400;
inline constexpr std::array<int32_t, 3> ReactionStarSizes{HHStarSize, DHStarSize, He3He3StarSize};

// H + H -> D, D + H -> He3, He3 + He3 -> He4 + 2 H. Each pass ends at its first reaction.
void ReactHH(ReactionEffects& effects);
void ReactDH(ReactionEffects& effects);
void ReactHe3He3(ReactionEffects& effects);

// The H + H and D + H passes with the plain scan of every pair: the reference for the fast
// close-pair searches, which meet the same pairs in the same order.
void ReactHHPlain(ReactionEffects& effects);
void ReactDHPlain(ReactionEffects& effects);

}  // namespace protarion

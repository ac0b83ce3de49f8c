// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame.h"

#include "motion.h"
#include "reactions.h"

namespace protarion {

// Advances the tables by one step. The order matters: a He3 made by the D + H pass can already
// react before anything moves.
void SimulateFrame(ReactionEffects& effects, PairSearch search) {
  if (search == PairSearch::Fast) {
    ReactHH(effects);
    ReactDH(effects);
  } else {
    ReactHHPlain(effects);
    ReactDHPlain(effects);
  }
  ReactHe3He3(effects);
  for (Species s : AllSpecies) MoveSpecies(s);
}

}  // namespace protarion

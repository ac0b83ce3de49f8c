// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactions.h"

#include <cmath>

#include "close_pairs.h"
#include "particle_store.h"
#include "random_source.h"
#include "wide_real.h"

namespace protarion {

namespace {

double Shifted(double p, WideReal by) { return static_cast<double>(static_cast<WideReal>(p) + by); }

// Random real in [-half, half): RandomReal() * 2half - half at 64-bit significand.
double SpreadVelocity(WideReal half) {
  return static_cast<double>(static_cast<WideReal>(RandomReal()) * (2 * half) - half);
}

bool HHAccepted(int32_t, int32_t) { return RandomReal() > 0.9; }

// H[i] and H[j] make a D. The two H in the highest slots leave the table, not the reacting pair.
void MakeDeuterium(int32_t i, ReactionEffects& effects) {
  effects.PlayReactionSound("H-H.wav");
  effects.DrawReactionStar(H.X[i], H.Y[i], HHStarSize);
  const int32_t k = ++D.Count;
  D.X[k] = Shifted(H.X[i], 3);
  D.VX[k] = RandomInt(8) - 4;
  D.Y[k] = Shifted(H.Y[i], 3);
  D.VY[k] = RandomInt(8) - 4;
  H.Count -= 2;
  // Everything is booked before the pause, so whatever runs inside it sees consistent tables.
  effects.Delay(20);
}

bool DHAccepted(int32_t, int32_t) { return RandomReal() > 0; }

// D[i] captures H[j] and becomes a He3. The last H and the last D leave the table; the reacting
// pair keeps its slots. No sound, no pause.
void MakeHelium3(int32_t i, ReactionEffects& effects) {
  effects.DrawReactionStar(D.X[i], D.Y[i], DHStarSize);
  const int32_t k = ++He3.Count;
  He3.X[k] = Shifted(D.X[i], 8);
  He3.VX[k] = RandomInt(6) - 3;
  He3.Y[k] = Shifted(D.Y[i], 8);
  He3.VY[k] = RandomInt(6) - 3;
  --H.Count;
  --D.Count;
}

// Copies all four values of slot from into slot to.
void CopySlot(ParticleTable& t, int32_t from, int32_t to) {
  t.X[to] = t.X[from];
  t.VX[to] = t.VX[from];
  t.Y[to] = t.Y[from];
  t.VY[to] = t.VY[from];
}

void AppendRandomH() {
  const int32_t k = ++H.Count;
  H.X[k] = RandomInt(WorldWidth);
  H.Y[k] = RandomInt(WorldHeight);
  H.VX[k] = SpreadVelocity(10);
  H.VY[k] = SpreadVelocity(10);
}

}  // namespace

void ReactHH(ReactionEffects& effects) {
  if (H.Count < 2) return;
  if (const auto pair = FirstAcceptedHHPair(H, HHAccepted)) MakeDeuterium(pair->i, effects);
}

void ReactHHPlain(ReactionEffects& effects) {
  if (H.Count < 2) return;
  if (const auto pair = FirstAcceptedHHPairPlain(H, HHAccepted)) MakeDeuterium(pair->i, effects);
}

void ReactDH(ReactionEffects& effects) {
  // A D made by ReactHH in this frame takes part; the pass scans the D counted at its start.
  if (const auto pair = FirstAcceptedDHPair(D, D.Count, H, DHAccepted)) MakeHelium3(pair->i, effects);
}

void ReactDHPlain(ReactionEffects& effects) {
  if (const auto pair = FirstAcceptedDHPairPlain(D, D.Count, H, DHAccepted)) MakeHelium3(pair->i, effects);
}

void ReactHe3He3(ReactionEffects& effects) {
  for (int32_t i = 1; i < He3.Count; ++i) {
    for (int32_t j = i + 1; j <= He3.Count; ++j) {
      if (std::fabs(static_cast<WideReal>(He3.X[i]) - He3.X[j]) >= 20) continue;
      if (std::fabs(static_cast<WideReal>(He3.Y[i]) - He3.Y[j]) >= 20) continue;
      if (RandomReal() <= 0) continue;
      effects.PlayReactionSound("He3-He.wav");
      effects.DrawReactionStar(He3.X[i], He3.Y[i], He3He3StarSize);
      // The pause comes before any bookkeeping. A start pressed inside it re-seeds the tables, and
      // slots i and j then no longer hold the reacting pair (nor need they be live): the reaction
      // is dropped unbooked, only its sound is stopped, and the pass ends.
      const uint64_t generation = SeedGeneration;
      effects.Delay(20);
      if (SeedGeneration != generation) {
        effects.StopAllSounds();
        return;
      }
      const int32_t k = ++He4.Count;
      He4.X[k] = Shifted(He3.X[i], 18);
      He4.VX[k] = SpreadVelocity(2);
      He4.Y[k] = Shifted(He3.Y[i], -18);
      He4.VY[k] = SpreadVelocity(2);
      // The higher slot goes first, so that the last He3 moved into j cannot be slot i itself.
      CopySlot(He3, He3.Count, j);
      --He3.Count;
      CopySlot(He3, He3.Count, i);
      --He3.Count;
      AppendRandomH();
      AppendRandomH();
      effects.Delay(20);
      effects.StopAllSounds();
      return;
    }
  }
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion.h"

#include <cmath>

#include "random_source.h"
#include "wide_real.h"

namespace protarion {

namespace {
WideReal JitterSpan(Species s) {
  switch (s) {
    case Species::H:
      return 4;
    case Species::D:
      return 7;
    case Species::He3:
      return 6;
    case Species::He4:
      return 5;
  }
  return 0;
}

// ((p + v) + r * span) - span / 2, every step at 64-bit significand, rounded once when stored.
double Jittered(double p, double v, WideReal span) {
  const WideReal r = RandomReal();
  return static_cast<double>(((static_cast<WideReal>(p) + v) + r * span) - span / 2);
}

// Both walls are inclusive. A particle beyond a wall is put one pixel inside it, however far out it
// was, and its velocity on that axis is made to point inward.
void ReflectAtWalls(double& p, double& v, int32_t size) {
  if (p >= size) {
    p = static_cast<double>(size) - 1;
    v = -std::fabs(v);
  } else if (p <= 0) {
    p = 1;
    v = std::fabs(v);
  }
}
}  // namespace

void MoveSpecies(Species s) {
  ParticleTable& t = Table(s);
  const WideReal span = JitterSpan(s);
  for (int32_t k = 1; k <= t.Count; ++k) {
    t.X[k] = Jittered(t.X[k], t.VX[k], span);
    ReflectAtWalls(t.X[k], t.VX[k], WorldWidth);
    t.Y[k] = Jittered(t.Y[k], t.VY[k], span);
    ReflectAtWalls(t.Y[k], t.VY[k], WorldHeight);
  }
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "frame.h"
#include "motion.h"
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

using MotionTest = SimulationTest;

struct WallCase {
  const char* what;
  double x, vx;
  double r;  // the x jitter draw
  int32_t width;
  double expectedX, expectedVX;
};

// H jitters by r * 4 - 2: r = 0.5 is no jitter, r = 0 is -2.
TEST_F(MotionTest, WallsPutParticlesOnePixelInsideWithInwardVelocity) {
  // The new place is x + vx + jitter, tested against 0 and the width. With r = 0, 99 + 3 - 2 is
  // exactly 100 and goes back to 99; with r = 0.75, 50 - 5 + 1 is 46 and stays. The velocity at a
  // wall gets the inward sign rather than being flipped: at 1000 with -5 it remains -5, since a
  // flip would send the particle outward again.
  const std::vector<WallCase> cases = {
      {"far beyond the left wall", 10, -30, 0.5, 100, 1, 30},
      {"right at the last pixel moving out", 99, 3, 0, 100, 99, -3},
      {"exactly on 0 counts as outside", 2, -2, 0.5, 100, 1, 2},
      {"exactly on the width counts as outside", 98, 2, 0.5, 100, 99, -2},
      {"beyond a wall that moved in", 1000, 5, 0.5, 100, 99, -5},
      {"beyond it while already moving inward", 1000, -5, 0.5, 100, 99, -5},
      {"inside, nothing changes", 50, -5, 0.75, 100, 46, -5},
      {"zero velocity stays zero at a wall", 99, 0, 0.75, 100, 99, 0},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorldWidth = c.width;
    WorldHeight = 100;
    Fill(H, {{c.x, 50, c.vx, 0}});
    NextRealIs(c.r);
    MoveSpecies(Species::H);
    EXPECT_EQ(H.X[1], c.expectedX);
    EXPECT_EQ(H.VX[1], c.expectedVX);
  }
}

TEST_F(MotionTest, VerticalWallsWorkTheSameWay) {
  WorldWidth = 100;
  WorldHeight = 40;
  // No draw is fixed here because none could matter: -12 - 3 is far below 0, and 45 + 3 with the
  // lowest He4 jitter of -2.5 is still 45.5, beyond 40.
  Fill(He4, {{50, -12, 0, -3}, {50, 45, 0, 3}});
  MoveSpecies(Species::He4);
  EXPECT_EQ(He4.Y[1], 1);
  EXPECT_EQ(He4.VY[1], 3);
  EXPECT_EQ(He4.Y[2], 39);
  EXPECT_EQ(He4.VY[2], -3);
}

TEST_F(MotionTest, JitterSpanDependsOnTheSpecies) {
  WorldWidth = 100;
  WorldHeight = 100;
  const std::vector<std::pair<Species, double>> lowest = {
      {Species::H, 48}, {Species::D, 46.5}, {Species::He3, 47}, {Species::He4, 47.5}};
  for (const auto& [species, expected] : lowest) {
    Fill(Table(species), {{50, 50, 0, 0}});
    // A draw of 0 gives the lowest jitter, half the span below the start: D spans 7, so 50 becomes
    // 46.5.
    NextRealIs(0);
    MoveSpecies(species);
    EXPECT_EQ(Table(species).X[1], expected);
  }
}

TEST_F(MotionTest, TwoDrawsPerParticleXBeforeY) {
  WorldWidth = 1000;
  WorldHeight = 1000;
  Fill(D, {{500, 500, 1, -1}, {200, 300, 0, 0}, {10, 990, 4, 4}});
  const uint32_t start = 12345;
  RandomSeed = start;
  // Takes the first two draws in advance, then rewinds the seed so that MoveSpecies meets the same
  // ones. The final state must be six draws on, two for each of three particles, which also
  // catches a draw added or skipped after the first particle.
  const double rx = RandomReal();
  const double ry = RandomReal();
  RandomSeed = start;
  const uint32_t afterSixDraws = StateAfterDraws(6);
  MoveSpecies(Species::D);
  EXPECT_EQ(D.X[1], 501 + rx * 7 - 3.5);  // exact in double: rx has 32 bits
  EXPECT_EQ(D.Y[1], 499 + ry * 7 - 3.5);
  EXPECT_EQ(RandomSeed, afterSixDraws);
}

// ((1 + 3 * 2^-54) + 2) - 2 is 1 + 2^-52 at 64-bit significand; in double it would come out as 1.
TEST_F(MotionTest, SumsKeepA64BitSignificandUntilStored) {
  WorldWidth = 10;
  WorldHeight = 10;
  // In double, 1 + 3 * 2^-54 rounds to 1 + 2^-52, adding 2 ties and rounds to 3, and the small
  // part is lost. With 64 bits every sum is exact, and only the store rounds, up to 1 + 2^-52.
  Fill(H, {{1, 5, 3 * std::ldexp(1.0, -54), 0}});
  NextRealIs(0.5);
  MoveSpecies(Species::H);
  EXPECT_EQ(H.X[1], 1 + std::ldexp(1.0, -52));
}

TEST_F(MotionTest, AfterEveryFrameAllPositionsLieStrictlyInside) {
  SilentEffects effects;
  for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {3, 700}, {762, 642}}) {
    ResetSimulation();
    WorldWidth = 1200;
    WorldHeight = 900;
    SeedRun(2000);
    WorldWidth = w;  // the window shrank before the first frame
    WorldHeight = h;
    for (int frame = 0; frame < 5; ++frame) {
      SimulateFrame(effects);
      for (Species s : AllSpecies) {
        const ParticleTable& t = Table(s);
        // Slots count from 1, and Count is read afresh after each frame. A NaN coordinate fails as
        // well, since its comparisons are false.
        for (int32_t k = 1; k <= t.Count; ++k) {
          ASSERT_TRUE(t.X[k] > 0 && t.X[k] < w && t.Y[k] > 0 && t.Y[k] < h) << w << "x" << h;
        }
      }
    }
  }
}

}  // namespace
}  // namespace protarion::testing

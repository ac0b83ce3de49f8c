// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

using RandomSourceTest = SimulationTest;

// States from the program start: 1, 134775814, 3698175007, 870078620 (s := s * 134775813 + 1).
TEST_F(RandomSourceTest, FirstDrawsFollowTheGenerator) {
  // The fixture leaves the state at 0, so the first step gives 0 * 134775813 + 1 = 1 and the real
  // is that state over 2^32. Each check below depends on the draws made before it.
  EXPECT_EQ(RandomReal(), 1.0 / 4294967296.0);
  EXPECT_EQ(RandomSeed, 1u);
  EXPECT_EQ(RandomInt(1200), 37);  // 134775814 * 1200 >> 32
  EXPECT_EQ(RandomSeed, 134775814u);
  EXPECT_EQ(RandomReal(), 3698175007.0 / 4294967296.0);
  EXPECT_EQ(RandomInt(100), 20);  // 870078620 * 100 >> 32
}

TEST_F(RandomSourceTest, EveryDrawStepsOnceAndZeroRangeGivesZero) {
  RandomSeed = 0xFFFFFFFFu;
  EXPECT_EQ(RandomInt(0), 0);
  // The range 0 still uses up a state. Unsigned arithmetic wraps here, so the expected state is
  // 2^32 - 134775813 + 1 = 4160191484.
  EXPECT_EQ(RandomSeed, 0xFFFFFFFFu * 134775813u + 1u);
  for (int k = 0; k < 1000; ++k) {
    const int32_t v = RandomInt(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
  }
}

TEST_F(RandomSourceTest, TopStateGivesTheLargestValues) {
  // Stepping back from the top state makes the next draw use 2^32 - 1: scaled by 8 it gives 7,
  // never 8, and as a real it stays just below 1.
  RandomSeed = StateBefore(0xFFFFFFFFu);
  EXPECT_EQ(RandomInt(8), 7);
  RandomSeed = StateBefore(0xFFFFFFFFu);
  EXPECT_EQ(RandomReal(), 4294967295.0 / 4294967296.0);
}

TEST_F(RandomSourceTest, ResetSimulationRestartsTheSequence) {
  RandomReal();
  RandomReal();
  ResetSimulation();
  EXPECT_EQ(RandomSeed, 0u);
  EXPECT_EQ(RandomReal(), 1.0 / 4294967296.0);
}

}  // namespace
}  // namespace protarion::testing

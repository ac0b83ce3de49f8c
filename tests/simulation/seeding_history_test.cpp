// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "history.h"
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

using SeedingTest = SimulationTest;

// Checks how a run fills the particle tables and how their counts are sampled into the history.
// SeedRun() takes the world's size and the generator state from globals, so a test sets WorldWidth
// and WorldHeight before calling it. RecordSample() then copies the tables' current counts into
// the next history slot. Both groups of tests use the shared fixture, which resets the simulation
// and the history before each test.
struct SeedCase {
  int32_t n;
  std::vector<int32_t> counts;  // H, D, He3, He4
};

TEST_F(SeedingTest, CountsFollowTheStartingNumber) {
  // The counts are truncating divisions of n: D is n / 500, He3 n / 1000 and He4 n / 20. So 4999
  // gives 9, 4 and 249, and one more atom gives 10, 5 and 250.
  const std::vector<SeedCase> cases = {
      {500, {500, 1, 0, 25}},    {999, {999, 1, 0, 49}},    {1000, {1000, 2, 1, 50}},
      {3000, {3000, 6, 3, 150}}, {4999, {4999, 9, 4, 249}}, {5000, {5000, 10, 5, 250}},
      {0, {0, 0, 0, 0}},
  };
  WorldWidth = 762;
  WorldHeight = 642;
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.n);
    // Worked out before SeedRun() because it steps on from the current RandomSeed, which the
    // previous case left behind. For 500 atoms there are 526 particles, so 2104 draws.
    const uint32_t expectedSeed = [&] {
      int64_t particles = 0;
      for (int32_t count : c.counts) particles += count;
      return StateAfterDraws(4 * particles);
    }();
    SeedRun(c.n);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(RandomSeed, expectedSeed);  // four draws per particle
  }
}

// Replays the generator: tables in the order H, D, He4, He3; per slot x, y, vx, vy.
TEST_F(SeedingTest, FillsHThenDThenHe4ThenHe3WithFourDrawsPerSlot) {
  WorldWidth = 300;
  WorldHeight = 200;
  SeedRun(1000);
  // Rewinds the generator to the state the seeding started from; any other start would make the
  // first comparison fail.
  RandomSeed = 0;
  for (Species s : {Species::H, Species::D, Species::He4, Species::He3}) {
    const ParticleTable& t = Table(s);
    for (int32_t k = 1; k <= t.Count; ++k) {
      ASSERT_EQ(t.X[k], RandomInt(300));
      ASSERT_EQ(t.Y[k], RandomInt(200));
      // Maps a real in [0, 1) to [-30, 30): 0 gives -30 and 0.5 gives 0.
      ASSERT_EQ(t.VX[k], static_cast<double>(static_cast<long double>(RandomReal()) * 60 - 30));
      ASSERT_EQ(t.VY[k], static_cast<double>(static_cast<long double>(RandomReal()) * 60 - 30));
    }
  }
}

TEST_F(SeedingTest, PositionsAreWholePixelsInsideTheWorldAndVelocitiesWithinThirty) {
  // In so small a world the 5265 particles crowd onto 85 pixels, so a position past the edge is
  // likely to show.
  WorldWidth = 17;
  WorldHeight = 5;
  SeedRun(5000);
  for (Species s : AllSpecies) {
    const ParticleTable& t = Table(s);
    for (int32_t k = 1; k <= t.Count; ++k) {
      EXPECT_EQ(t.X[k], std::floor(t.X[k]));
      EXPECT_TRUE(t.X[k] >= 0 && t.X[k] <= 16);
      EXPECT_TRUE(t.Y[k] >= 0 && t.Y[k] <= 4);
      EXPECT_TRUE(t.VX[k] >= -30 && t.VX[k] < 30);
      EXPECT_TRUE(t.VY[k] >= -30 && t.VY[k] < 30);
    }
  }
}

TEST_F(SeedingTest, ZeroWidthPutsEveryParticleAtZero) {
  WorldWidth = 0;
  WorldHeight = 10;
  SeedRun(500);
  for (int32_t k = 1; k <= H.Count; ++k) ASSERT_EQ(H.X[k], 0);
}

TEST_F(SeedingTest, SameWorldGivesTheSameFirstRunAndASecondRunDiffers) {
  WorldWidth = 762;
  WorldHeight = 642;
  SeedRun(3000);
  const Snapshot first = TakeSnapshot();
  SeedRun(3000);
  const Snapshot second = TakeSnapshot();
  ResetSimulation();
  WorldWidth = 762;
  WorldHeight = 642;
  SeedRun(3000);
  EXPECT_EQ(TakeSnapshot(), first);
  // Only the values are compared: the generator state differs after the second run anyway and
  // would make whole snapshots unequal.
  EXPECT_NE(second.values, first.values);
}

TEST_F(SeedingTest, EverySeedingBumpsTheGeneration) {
  const uint64_t before = SeedGeneration;
  SeedCounts(500);
  SeedRun(500);
  // One step for each call: SeedRun() must count as a single seeding.
  EXPECT_EQ(SeedGeneration, before + 2);
}

TEST_F(SeedingTest, CountsAboveTheTablesAreHeldAtMaxParticles) {
  SeedCounts(7000);
  // Without the cap He4 would be 7000 / 20 = 350.
  EXPECT_EQ(He4.Count, MaxParticles / 20);
}

using HistoryTest = SimulationTest;

TEST_F(HistoryTest, SamplesGoToSlotsOneUpwards) {
  H.Count = 7;
  He4.Count = 2;
  D.Count = 4;
  RecordSample();
  H.Count = 5;
  He3.Count = 1;
  RecordSample();
  He4.Count = 3;
  RecordSample();
  EXPECT_EQ(HistoryCount, 3);
  EXPECT_EQ(HistoryH[0], 0);
  EXPECT_EQ(HistoryHe4[0], 0);
  EXPECT_EQ((std::vector<int32_t>{HistoryH[1], HistoryH[2], HistoryH[3]}), (std::vector<int32_t>{7, 5, 5}));
  EXPECT_EQ((std::vector<int32_t>{HistoryHe4[1], HistoryHe4[2], HistoryHe4[3]}),
            (std::vector<int32_t>{2, 2, 3}));
  EXPECT_EQ((std::vector<int32_t>{HistoryD[1], HistoryD[2], HistoryD[3]}), (std::vector<int32_t>{4, 4, 4}));
  EXPECT_EQ((std::vector<int32_t>{HistoryHe3[1], HistoryHe3[2], HistoryHe3[3]}),
            (std::vector<int32_t>{0, 1, 1}));
}

// Sampling goes on for ever; past three hours the history grows instead of writing past its end.
TEST_F(HistoryTest, GrowsPastSample10800AndResetGoesBackToHistorySlots) {
  for (int32_t k = 1; k <= 20000; ++k) {
    // Each table gets a different value, so samples stored in the wrong array would show.
    H.Count = k;
    He4.Count = -k;
    He3.Count = 2 * k;
    RecordSample();
  }
  EXPECT_EQ(HistoryCount, 20000);
  // Slot 0 is not used for samples, so 20000 of them need at least 20001 elements.
  ASSERT_GT(HistoryH.size(), 20000u);
  ASSERT_EQ(HistoryH.size(), HistoryHe4.size());
  EXPECT_EQ(HistoryH[10800], 10800);
  EXPECT_EQ(HistoryH[10801], 10801);
  EXPECT_EQ(HistoryHe4[20000], -20000);
  EXPECT_EQ(HistoryHe3[20000], 40000);
  ASSERT_EQ(HistoryD.size(), HistoryH.size());
  ResetHistory();
  EXPECT_EQ(HistoryCount, 0);
  // Comparing with a fresh vector checks the length and the zeros at once.
  EXPECT_EQ(HistoryH, std::vector<int32_t>(HistorySlots, 0));
  EXPECT_EQ(HistoryHe4, std::vector<int32_t>(HistorySlots, 0));
  EXPECT_EQ(HistoryD, std::vector<int32_t>(HistorySlots, 0));
  EXPECT_EQ(HistoryHe3, std::vector<int32_t>(HistorySlots, 0));
}

}  // namespace
}  // namespace protarion::testing

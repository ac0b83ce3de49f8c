// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A start pressed inside a reaction's pause re-seeds the tables under the running pass. Every
// count must stay within the tables and nothing may be read or written outside the live slots.
#include "frame.h"
#include "reactions.h"
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

class ReseedInPauseTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    WorldWidth = 400;
    WorldHeight = 300;
  }
};

// Ten He3, the reacting pair in the two highest slots; the nested start seeds n atoms.
TEST_F(ReseedInPauseTest, He3ReactionInterruptedByASeedingIsDropped) {
  for (const int32_t nested : {2, 500, 5000}) {
    SCOPED_TRACE(nested);
    SeedCounts(0);
    He3.Count = 10;
    for (int32_t k = 1; k <= 10; ++k) {
      He3.X[k] = He3.Y[k] = 1000.0 * k;
    }
    He3.X[10] = He3.X[9] + 1;
    He3.Y[10] = He3.Y[9] + 1;
    RecordingEffects effects;
    Snapshot afterSeeding;
    effects.onDelay = [&] {
      SeedRun(nested);
      afterSeeding = TakeSnapshot();
    };
    ReactHe3He3(effects);
    EXPECT_EQ(TakeSnapshot(), afterSeeding);  // no He4, no removal, no new H, no draw
    RecordingEffects expected;
    expected.PlayReactionSound("He3-He.wav");
    expected.DrawReactionStar(9000, 9000, 400);
    expected.Delay(20);
    expected.StopAllSounds();
    EXPECT_EQ(effects.calls, expected.calls);
  }
}

// Pauses that re-seed, and then run a nested loop's frames on the new tables, at random points
// of long runs at 5000 atoms in a small world, where every kind of reaction happens often.
TEST_F(ReseedInPauseTest, NestedStartsKeepEveryCountWithinTheTables) {
  WorldWidth = 80;
  WorldHeight = 60;
  int32_t seeded = 5000;
  SeedRun(seeded);
  RecordingEffects effects;
  int depth = 0;
  int pauses = 0;
  int reseeds = 0;
  int reseedsInHe3Pause = 0;
  const int32_t starts[] = {5000, 4997, 500, 1000, 3000};
  effects.onDelay = [&] {
    ++pauses;
    if (depth > 0 || pauses % 3 != 0) return;
    ++depth;
    const std::string& before = effects.calls[effects.calls.size() - 2];
    reseedsInHe3Pause += before.ends_with(" 400");
    seeded = starts[reseeds++ % 5];
    SeedRun(seeded);
    for (int f = 0; f < pauses % 4; ++f) SimulateFrame(effects);
    --depth;
  };
  for (int frame = 0; frame < 400; ++frame) {
    SimulateFrame(effects);
    for (Species s : AllSpecies) {
      ASSERT_GE(Table(s).Count, 0);
      ASSERT_LE(Table(s).Count, TableCapacity);
    }
    ASSERT_LE(H.Count, seeded + seeded / 1000);
  }
  EXPECT_GT(reseeds, 20);
  EXPECT_GT(reseedsInHe3Pause, 0);
}

}  // namespace
}  // namespace protarion::testing

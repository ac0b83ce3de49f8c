// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "motion.h"
#include "reactions.h"
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

// The H + H and D + H passes run with both searches; they must behave alike.
struct PassVariant {
  const char* name;
  void (*hh)(ReactionEffects&);
  void (*dh)(ReactionEffects&);
};

// GoogleTest finds this by its name and argument types and prints the variant's name in failure
// messages instead of its raw bytes.
void PrintTo(const PassVariant& v, std::ostream* os) { *os << v.name; }

class PairPassTest : public SimulationTest, public ::testing::WithParamInterface<PassVariant> {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    WorldWidth = 1000;
    WorldHeight = 1000;
  }
  void RunHH() { GetParam().hh(effects); }
  void RunDH() { GetParam().dh(effects); }
  RecordingEffects effects;
};

// The last argument turns each name into a test name suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Searches, PairPassTest,
                         ::testing::Values(PassVariant{"Fast", ReactHH, ReactDH},
                                           PassVariant{"Plain", ReactHHPlain, ReactDHPlain}),
                         [](const auto& info) { return std::string(info.param.name); });

// The particles lie on the same spot, so only the counts can keep a pair from being tried. Setting
// Count to 0 leaves the old values in the slots, which a pass must not read.
TEST_P(PairPassTest, TooFewParticlesDrawNothing) {
  Fill(H, {{10, 10, 0, 0}});
  Fill(D, {{10, 10, 0, 0}});
  RunHH();
  H.Count = 0;
  RunDH();
  Fill(H, {{10, 10, 0, 0}, {10, 10, 0, 0}});
  D.Count = 0;
  RunDH();
  EXPECT_EQ(RandomSeed, 0u);
  EXPECT_TRUE(effects.calls.empty());
}

TEST_P(PairPassTest, HalfAPixelApartIsNotCloseButJustUnderIs) {
  // One pair is exactly 0.5 apart in x, the other exactly 0.5 apart in y. A single draw would move
  // the state from 0 to 1.
  Fill(H, {{10, 10, 0, 0}, {10.5, 10, 0, 0}, {50, 50, 0, 0}, {50, 49.5, 0, 0}});
  RunHH();
  EXPECT_EQ(RandomSeed, 0u);
  // 0.5 - 2^-60 apart: below 0.5 at 64-bit significand, though double would round it to 0.5.
  Fill(H, {{0.5, 10, 0, 0}, {std::ldexp(1.0, -60), 10, 0, 0}});
  // A real of 0.5 refuses the reaction, so a close pair costs exactly one draw. An accepted pair
  // would also draw the velocity of the new D.
  NextRealIs(0.5);
  const uint32_t afterOneDraw = StateAfterDraws(1);
  RunHH();
  EXPECT_EQ(RandomSeed, afterOneDraw);
}

// Close pairs (1,3) and (2,4); the first draw refuses, the second accepts.
TEST_P(PairPassTest, CloseHPairsGetOneDrawEachInSlotOrderUntilOneReacts) {
  Fill(H, {{10, 10, 1, 1},
           {100, 100, 2, 2},
           {10.2, 10, 3, 3},
           {100.1, 100.3, 4, 4},
           {300, 300, 5, 5},
           {400, 400, 6, 6}});
  Fill(D, {{700, 700, 0, 0}});
  // Pairs are accepted above 0.9. The first real refuses (1,3) and the second accepts (2,4), so
  // the two remaining draws of the pass are the velocity of the new D.
  RandomSeed = StateWhoseNextReals(2, [](const auto& r) { return r[0] <= 0.9 && r[1] > 0.9; });
  // Play the same four draws by hand to learn the expected velocity, then rewind the state so that
  // the pass meets the same sequence.
  const uint32_t start = RandomSeed;
  RandomReal();
  RandomReal();
  const int32_t vx = RandomInt(8) - 4;
  const int32_t vy = RandomInt(8) - 4;
  const uint32_t afterFourDraws = RandomSeed;
  RandomSeed = start;
  RunHH();
  EXPECT_EQ(RandomSeed, afterFourDraws);
  EXPECT_EQ(H.Count, 4);  // the last two H leave, the reacting pair (2, 4) stays
  EXPECT_EQ(H.X[2], 100);
  EXPECT_EQ(H.X[4], 100.1);
  // The D at 700 keeps slot 1 and the new one is appended in slot 2. It lies 3 pixels right of and
  // below the lower-slot H of the pair: 100 + 3 = 103.
  ASSERT_EQ(D.Count, 2);
  EXPECT_EQ(D.X[2], 103);
  EXPECT_EQ(D.Y[2], 103);
  EXPECT_EQ(D.VX[2], vx);
  EXPECT_EQ(D.VY[2], vy);
  // The expected calls go through the same recorder, so coordinates are compared bit for bit and
  // the order of the calls counts too.
  RecordingEffects expected;
  expected.PlayReactionSound("H-H.wav");
  expected.DrawReactionStar(100, 100, 60);
  expected.Delay(20);
  EXPECT_EQ(effects.calls, expected.calls);
}

TEST_P(PairPassTest, NoPairAcceptedLeavesEverythingButTheDraws) {
  // All three pairs, (1,2), (1,3) and (2,3), are closer than 0.5 in x and in y, so each must cost
  // one refused draw.
  Fill(H, {{10, 10, 0, 0}, {10.2, 10, 0, 0}, {10.4, 10.1, 0, 0}});
  RandomSeed =
      StateWhoseNextReals(3, [](const auto& r) { return r[0] <= 0.9 && r[1] <= 0.9 && r[2] <= 0.9; });
  const uint32_t afterThreeDraws = StateAfterDraws(3);
  RunHH();
  EXPECT_EQ(RandomSeed, afterThreeDraws);
  EXPECT_EQ(H.Count, 3);
  EXPECT_EQ(D.Count, 0);
  EXPECT_TRUE(effects.calls.empty());
}

// The D made by the H + H pass captures, in the same frame, an H within one pixel of it.
TEST_P(PairPassTest, NewDeuteriumCanCaptureAnHInTheSameFrame) {
  // Only slots 2 and 3 are close enough to react, and their D appears at (53, 53), half a pixel
  // from H 1 in x and in y. The two H at 900 and 901 fill the last slots, which are the ones the
  // reaction removes, so H 1 survives for the next pass.
  Fill(H, {{53.5, 52.5, 0, 0}, {50, 50, 0, 0}, {50.2, 50, 0, 0}, {900, 900, 0, 0}, {901, 901, 0, 0}});
  // The H + H pass uses three draws: one to accept and two for the velocity. The fourth real is
  // therefore the first one of the D + H pass, and it has to be above 0.
  RandomSeed = StateWhoseNextReals(4, [](const auto& r) { return r[0] > 0.9 && r[3] > 0; });
  RunHH();
  ASSERT_EQ(D.Count, 1);
  ASSERT_EQ(H.Count, 3);
  // Forget the calls of the H + H pass, so that the comparison below covers the D + H pass alone:
  // one star, with no sound and no pause.
  effects.calls.clear();
  RunDH();
  EXPECT_EQ(D.Count, 0);
  EXPECT_EQ(H.Count, 2);
  ASSERT_EQ(He3.Count, 1);
  // The He3 is placed 8 pixels right of and below the D it came from: 53 + 8 = 61.
  EXPECT_EQ(He3.X[1], 61);
  EXPECT_EQ(He3.Y[1], 61);
  EXPECT_TRUE(He3.VX[1] >= -3 && He3.VX[1] <= 2 && He3.VX[1] == std::floor(He3.VX[1]));
  RecordingEffects expected;
  expected.DrawReactionStar(53, 53, 120);
  EXPECT_EQ(effects.calls, expected.calls);
}

// D 1 meets H 5 before D 2 meets H 1: the D is the outer loop.
TEST_P(PairPassTest, DeuteriumScanTakesTheLowestDFirst) {
  Fill(D, {{10, 10, 0, 0}, {500, 500, 0, 0}, {800, 800, 0, 0}});
  // H 5 is 0.9 away from D 1 on each axis, about 1.27 in a straight line, and still reacts:
  // closeness is tested per axis, not by distance.
  Fill(H, {{500.5, 499.5, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}, {10.9, 9.1, 0, 0}});
  RandomSeed = 77;
  const uint32_t afterThreeDraws = StateAfterDraws(3);
  RunDH();
  EXPECT_EQ(RandomSeed, afterThreeDraws);
  // 18 is 10 + 8, which shows that D 1 reacted. Had the scan run over the H first, H 1 would have
  // met D 2 and the He3 would be at 508.
  EXPECT_EQ(He3.X[1], 18);
  EXPECT_EQ(D.Count, 2);
  EXPECT_EQ(H.Count, 4);
  Fill(D, {{10, 10, 0, 0}});
  Fill(H, {{11, 10, 0, 0}, {10, 11, 0, 0}});  // exactly one pixel is not close
  RandomSeed = 77;
  RunDH();
  EXPECT_EQ(RandomSeed, 77u);
}

using He3PassTest = SimulationTest;

TEST_F(He3PassTest, TwoHe3NineteenApartReactIntoHe4AndTwoH) {
  WorldWidth = 400;
  WorldHeight = 300;
  // The two are 19 apart on each axis, nearly 27 in a straight line, so this pass also tests x and
  // y separately.
  Fill(He3, {{100, 100, 1, 1}, {119, 81, 2, 2}});
  Fill(H, {{5, 5, 0, 0}});
  RandomSeed = 4242;
  // Replay of the pass in its draw order: one draw first, two for the He4 velocity, then x, y, vx
  // and vy for each of the two new H, which makes 1 + 2 + 4 + 4 = 11. Swapping any two of these
  // lines would change the expected values.
  const uint32_t start = RandomSeed;
  RandomReal();
  const double he4vx = static_cast<double>(static_cast<long double>(RandomReal()) * 4 - 2);
  const double he4vy = static_cast<double>(static_cast<long double>(RandomReal()) * 4 - 2);
  const int32_t hx = RandomInt(400);
  const int32_t hy = RandomInt(300);
  const double hvx = static_cast<double>(static_cast<long double>(RandomReal()) * 20 - 10);
  RandomReal();
  RandomInt(400);
  RandomInt(300);
  RandomReal();
  RandomReal();
  const uint32_t afterElevenDraws = RandomSeed;
  RandomSeed = start;
  RecordingEffects effects;
  ReactHe3He3(effects);
  EXPECT_EQ(RandomSeed, afterElevenDraws);
  EXPECT_EQ(He3.Count, 0);
  ASSERT_EQ(He4.Count, 1);
  // The He4 appears 18 pixels right of and 18 above the lower-slot He3: 100 + 18 = 118 and 100 -
  // 18 = 82.
  EXPECT_EQ(He4.X[1], 118);
  EXPECT_EQ(He4.Y[1], 82);
  EXPECT_EQ(He4.VX[1], he4vx);
  EXPECT_EQ(He4.VY[1], he4vy);
  ASSERT_EQ(H.Count, 3);
  EXPECT_EQ(H.X[2], hx);
  EXPECT_EQ(H.Y[2], hy);
  EXPECT_EQ(H.VX[2], hvx);
  RecordingEffects expected;
  expected.PlayReactionSound("He3-He.wav");
  expected.DrawReactionStar(100, 100, 400);
  expected.Delay(20);
  expected.Delay(20);
  expected.StopAllSounds();
  EXPECT_EQ(effects.calls, expected.calls);
}

TEST_F(He3PassTest, TwentyApartOrFewerThanTwoDoNothing) {
  SilentEffects effects;
  // The first pair is exactly 20 apart in x, the second exactly 20 in y, and the limit itself does
  // not count as close.
  Fill(He3, {{100, 100, 0, 0}, {120, 100, 0, 0}, {300, 300, 0, 0}, {300, 280, 0, 0}});
  ReactHe3He3(effects);
  Fill(He3, {{100, 100, 0, 0}});
  ReactHe3He3(effects);
  EXPECT_EQ(RandomSeed, 0u);
  EXPECT_EQ(He4.Count, 0);
}

struct RemovalCase {
  int32_t i, j;
  std::vector<double> remaining;  // tags of the He3 left, slot 1 upwards
};

// Four He3 tagged 1000, 2000, 3000, 4000 in all four values; slot j is moved next to slot i.
TEST_F(He3PassTest, ReactingPairIsRemovedHigherSlotFirst) {
  WorldWidth = 5000;
  WorldHeight = 5000;
  // Removing a slot moves the last live one into it. For {1, 4}, slot 4 goes first and leaves
  // 1000, 2000, 3000; then 3000 drops into slot 1, giving 3000, 2000. With the lower slot first,
  // 4000 would move into slot 1 and the reacting He3 would survive.
  const std::vector<RemovalCase> cases = {
      {1, 2, {3000, 4000}}, {1, 4, {3000, 2000}}, {3, 4, {1000, 2000}},
      {2, 3, {1000, 4000}}, {1, 3, {4000, 2000}},
  };
  SilentEffects effects;
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.i << "," << c.j);
    He3.Count = 4;
    for (int32_t k = 1; k <= 4; ++k) {
      He3.X[k] = He3.VX[k] = He3.Y[k] = He3.VY[k] = 1000.0 * k;
    }
    // Only the position of slot j changes. The other tags stay 1000 apart, far beyond the limit of
    // 20, so no second pair can react.
    He3.X[c.j] = He3.X[c.i] + 5;
    He3.Y[c.j] = He3.Y[c.i] + 5;
    RandomSeed = 99;
    ReactHe3He3(effects);
    ASSERT_EQ(He3.Count, 2);
    for (int32_t k = 1; k <= 2; ++k) {
      EXPECT_EQ(He3.VX[k], c.remaining[k - 1]);
      EXPECT_EQ(He3.Y[k], c.remaining[k - 1]);
      EXPECT_EQ(He3.VY[k], c.remaining[k - 1]);
    }
  }
}

TEST_F(He3PassTest, ThreeHe3WithSlotsOneAndThreeReactingLeaveFormerSlotTwoInSlotOne) {
  SilentEffects effects;
  Fill(He3, {{100, 100, 1, 2}, {500, 500, 3, 4}, {110, 110, 5, 6}});
  ReactHe3He3(effects);
  ASSERT_EQ(He3.Count, 1);
  // All four values differ in meaning and nearly all in number, so a field left behind by the move
  // from slot 2 to slot 1 shows up.
  EXPECT_EQ((std::vector<double>{He3.X[1], He3.VX[1], He3.Y[1], He3.VY[1]}),
            (std::vector<double>{500, 3, 500, 4}));
}

TEST_F(He3PassTest, He4MadeNearTheTopIsBroughtInsideByTheSameFramesMotion) {
  WorldWidth = 200;
  WorldHeight = 200;
  SilentEffects effects;
  Fill(He3, {{100, 5, 0, 0}, {101, 6, 0, 0}});
  ReactHe3He3(effects);
  // 5 - 18 = -13: the reaction itself does not clamp the position, and the He4 stays outside the
  // world until its species is moved.
  ASSERT_EQ(He4.Y[1], -13);
  MoveSpecies(Species::He4);
  EXPECT_EQ(He4.Y[1], 1);
}

TEST_F(He3PassTest, ResizeDuringTheFirstPausePlacesTheNewHInTheNewArea) {
  WorldWidth = 1000;
  WorldHeight = 1000;
  RecordingEffects effects;
  // The world shrinks to 3 by 2 while the pass is paused. The new H must use the size read after
  // the pause, or they could land as far out as 999.
  effects.onDelay = [] {
    WorldWidth = 3;
    WorldHeight = 2;
  };
  Fill(He3, {{500, 500, 0, 0}, {501, 501, 0, 0}});
  ReactHe3He3(effects);
  ASSERT_EQ(H.Count, 2);
  for (int32_t k = 1; k <= 2; ++k) EXPECT_TRUE(H.X[k] < 3 && H.Y[k] < 2);
}

// A full H table still takes the two H of a He3 + He3 reaction.
TEST_F(He3PassTest, FullHTableTakesTheTwoNewH) {
  WorldWidth = 1200;
  WorldHeight = 900;
  SeedRun(5000);
  // This replaces the seeded He3 with one reacting pair, while the H table keeps all its seeded
  // atoms.
  Fill(He3, {{100, 100, 0, 0}, {101, 101, 0, 0}});
  SilentEffects effects;
  ReactHe3He3(effects);
  EXPECT_EQ(H.Count, MaxParticles + 2);
  EXPECT_LE(H.Count, TableCapacity);
  // Slot 5002 holds the second new H. Its x must lie in the world, which checks the slot's content
  // as well as the count.
  EXPECT_TRUE(H.X[5002] >= 0 && H.X[5002] < 1200);
}

}  // namespace
}  // namespace protarion::testing

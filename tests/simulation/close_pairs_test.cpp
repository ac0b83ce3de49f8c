// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fast close-pair searches against the plain scans: the same pairs offered in the same order,
// and whole runs that match to the bit, effects included.
#include <cmath>
#include <random>

#include "close_pairs.h"
#include "frame.h"
#include "simulation_test_support.h"

namespace protarion::testing {
namespace {

using ClosePairTest = SimulationTest;
using Layout = std::function<void(std::mt19937&, ParticleTable&, int32_t n)>;

struct LayoutCase {
  const char* name;
  Layout place;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::vector<LayoutCase> Layouts() {
  const auto uniform = [](double w, double h) {
    return [w, h](std::mt19937& g, ParticleTable& t, int32_t n) {
      std::uniform_real_distribution<double> x(0, w), y(0, h);
      t.Count = n;
      for (int32_t k = 1; k <= n; ++k) {
        t.X[k] = x(g);
        t.Y[k] = y(g);
      }
    };
  };
  const auto whole = [](int w, int h) {
    return [w, h](std::mt19937& g, ParticleTable& t, int32_t n) {
      std::uniform_int_distribution<int> x(0, w - 1), y(0, h - 1);
      t.Count = n;
      for (int32_t k = 1; k <= n; ++k) {
        t.X[k] = x(g);
        t.Y[k] = y(g);
      }
    };
  };
  return {
      {"spread", uniform(60, 45)},
      {"wholePixels", whole(20, 15)},
      {"onePixelWorld", whole(2, 2)},
      {"oneColumn", uniform(1, 300)},
      // Half-pixel steps put many pairs exactly 0.5 apart, and values next to whole pixels test
      // the column edges.
      {"halfSteps",
       [](std::mt19937& g, ParticleTable& t, int32_t n) {
         std::uniform_int_distribution<int> step(0, 40);
         std::uniform_int_distribution<int> nudge(-2, 2);
         t.Count = n;
         for (int32_t k = 1; k <= n; ++k) {
           t.X[k] = step(g) * 0.5 + nudge(g) * std::ldexp(1.0, -45);
           t.Y[k] = step(g) * 0.5 + nudge(g) * std::ldexp(1.0, -60);
         }
       }},
      // A few far-off particles widen the columns; negative places lie left of the world.
      {"farOutliers",
       [](std::mt19937& g, ParticleTable& t, int32_t n) {
         std::uniform_real_distribution<double> x(-30, 30), y(-20, 20);
         t.Count = n;
         for (int32_t k = 1; k <= n; ++k) {
           t.X[k] = k % 97 == 0 ? 1e9 * (k % 2 ? 1 : -1) : x(g);
           t.Y[k] = y(g);
         }
       }},
      // 0.5 and 2^-60 are close at 64-bit significand, not in double; most particles lie far off.
      {"tinyAgainstHalf",
       [](std::mt19937& g, ParticleTable& t, int32_t n) {
         std::uniform_int_distribution<int> pick(0, 19);
         std::uniform_real_distribution<double> far(2, 200);
         const double values[] = {0.5, std::ldexp(1.0, -60), -0.5, 1e-300};
         t.Count = n;
         for (int32_t k = 1; k <= n; ++k) {
           const int a = pick(g), b = pick(g);
           t.X[k] = a < 4 ? values[a] : far(g);
           t.Y[k] = b < 4 ? values[b] : far(g);
         }
       }},
  };
}

// Every pair a search offers when nothing is ever accepted: all close pairs, in its order.
template <typename Search>
std::vector<SlotPair> Offered(Search search) {
  std::vector<SlotPair> offered;
  search([&offered](int32_t i, int32_t j) {
    offered.push_back({i, j});
    return false;
  });
  return offered;
}

class ClosePairSearchTest : public SimulationTest, public ::testing::WithParamInterface<LayoutCase> {};

INSTANTIATE_TEST_SUITE_P(Layouts, ClosePairSearchTest, ::testing::ValuesIn(Layouts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClosePairSearchTest, HHSearchOffersThePlainScansPairsInItsOrder) {
  std::mt19937 g(7);
  for (const int32_t n : {2, 3, 12, 40, 700}) {
    for (int round = 0; round < 5; ++round) {
      GetParam().place(g, H, n);
      const auto plain = Offered([](const PairAcceptance& a) { FirstAcceptedHHPairPlain(H, a); });
      const auto fast = Offered([](const PairAcceptance& a) { FirstAcceptedHHPair(H, a); });
      ASSERT_EQ(fast, plain) << "n " << n << " round " << round;
    }
  }
}

TEST_P(ClosePairSearchTest, DHSearchOffersThePlainScansPairsInItsOrder) {
  std::mt19937 g(11);
  for (const int32_t n : {1, 5, 300}) {
    GetParam().place(g, H, n);
    GetParam().place(g, D, n / 3 + 1);
    const auto plain = Offered([](const PairAcceptance& a) { FirstAcceptedDHPairPlain(D, D.Count, H, a); });
    const auto fast = Offered([](const PairAcceptance& a) { FirstAcceptedDHPair(D, D.Count, H, a); });
    ASSERT_EQ(fast, plain) << "n " << n;
    // The H + H search left an index of the same H behind; a D + H search must not trust it
    // once the H have moved.
    FirstAcceptedHHPair(H, [](int32_t, int32_t) { return false; });
    H.X[1] += 0.75;
    const auto plainMoved =
        Offered([](const PairAcceptance& a) { FirstAcceptedDHPairPlain(D, D.Count, H, a); });
    const auto fastMoved = Offered([](const PairAcceptance& a) { FirstAcceptedDHPair(D, D.Count, H, a); });
    ASSERT_EQ(fastMoved, plainMoved) << "n " << n;
  }
}

TEST_P(ClosePairSearchTest, SearchesStopAtTheSameAcceptedPair) {
  std::mt19937 g(3);
  GetParam().place(g, H, 500);
  for (const int acceptAt : {1, 2, 7, 50}) {
    int plainCalls = 0;
    int fastCalls = 0;
    const auto plain =
        FirstAcceptedHHPairPlain(H, [&](int32_t, int32_t) { return ++plainCalls == acceptAt; });
    const auto fast = FirstAcceptedHHPair(H, [&](int32_t, int32_t) { return ++fastCalls == acceptAt; });
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(fastCalls, plainCalls);
  }
}

TEST_F(ClosePairTest, NonFiniteCoordinatesStillMatchThePlainScan) {
  std::mt19937 g(5);
  Layouts()[1].place(g, H, 200);
  H.X[17] = std::nan("");
  H.Y[40] = INFINITY;
  EXPECT_EQ(Offered([](const PairAcceptance& a) { FirstAcceptedHHPair(H, a); }),
            Offered([](const PairAcceptance& a) { FirstAcceptedHHPairPlain(H, a); }));
}

// A 1 x 1 world puts every H on one of four points: millions of close pairs. The fast search
// must still stop at the first accepted one, in the place the plain scan does.
TEST_F(ClosePairTest, CrowdedWorldStopsAtTheFirstAcceptedPair) {
  std::mt19937 g(1);
  Layouts()[2].place(g, H, 5000);
  int fastCalls = 0;
  int plainCalls = 0;
  const auto fast = FirstAcceptedHHPair(H, [&](int32_t, int32_t) { return ++fastCalls == 30; });
  const auto plain = FirstAcceptedHHPairPlain(H, [&](int32_t, int32_t) { return ++plainCalls == 30; });
  EXPECT_EQ(fast, plain);
  EXPECT_EQ(fastCalls, 30);
}

struct RunCase {
  int32_t n;
  int32_t width, height;
  uint32_t seed;
  int frames;
  int32_t shrinkWidth, shrinkHeight;  // world size from the middle frame on
};

// Runs SeedRun(n) and the frames with one search; returns the snapshot and counts after every
// frame plus every effect call.
std::pair<std::vector<Snapshot>, std::vector<std::string>> RunWith(const RunCase& c, PairSearch search) {
  ResetSimulation();
  RandomSeed = c.seed;
  WorldWidth = c.width;
  WorldHeight = c.height;
  SeedRun(c.n);
  RecordingEffects effects;
  std::vector<Snapshot> snapshots;
  for (int f = 0; f < c.frames; ++f) {
    if (f == c.frames / 2) {
      WorldWidth = c.shrinkWidth;
      WorldHeight = c.shrinkHeight;
    }
    SimulateFrame(effects, search);
    snapshots.push_back(TakeSnapshot());
  }
  return {snapshots, effects.calls};
}

TEST_F(ClosePairTest, FastAndPlainRunsAreIdentical) {
  const std::vector<RunCase> cases = {
      {5000, 1200, 900, 0, 12, 1200, 900},
      {3000, 762, 642, 1, 40, 300, 200},
      {2000, 120, 90, 2, 60, 40, 30},
      {5000, 1, 1, 3, 6, 1, 1},
      {1500, 2, 2, 4, 8, 1, 1},
      {1000, 1, 900, 5, 20, 900, 1},
      {500, 30, 30, 6, 200, 10, 10},
      {4997, 200, 150, 7, 25, 60, 40},
      {800, 100000, 3, 8, 30, 5, 100000},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << " in " << c.width << "x" << c.height << " seed " << c.seed);
    const auto fast = RunWith(c, PairSearch::Fast);
    const auto plain = RunWith(c, PairSearch::Plain);
    ASSERT_EQ(fast.first.size(), plain.first.size());
    for (size_t f = 0; f < fast.first.size(); ++f)
      ASSERT_EQ(fast.first[f], plain.first[f]) << "frame " << f + 1;
    EXPECT_EQ(fast.second, plain.second);
    EXPECT_FALSE(fast.second.empty());
  }
}

}  // namespace
}  // namespace protarion::testing

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_plan.h"

#include <gtest/gtest.h>

#include "series_run.h"
#include "series_text.h"

namespace protarion {
namespace {

// Checks how a series is planned and summed up: reading atom lists and shares, dividing the runs
// among shares, ordering them, and writing the summary row. The parsers signal refusal by an empty
// result and explain it in error, so the tests for bad input look at both. Ranges include their
// end when the step meets it, and lists keep their order and their duplicates.
TEST(SeriesPlanTest, AtomListsOfValuesAndRanges) {
  const std::vector<std::pair<std::string, std::vector<int32_t>>> cases = {
      {"500", {500}},
      {"0,5000", {0, 5000}},
      {"500:2000:500", {500, 1000, 1500, 2000}},
      {"500:1800:500", {500, 1000, 1500}},  // the end is not met
      {"700:700:1", {700}},
      {"100,500:1000:500,100", {100, 500, 1000, 100}},
  };
  for (const auto& [text, atoms] : cases) {
    std::string error;
    const auto parsed = ParseAtomList(text, error);
    ASSERT_TRUE(parsed) << text << ": " << error;
    EXPECT_EQ(*parsed, atoms) << text;
  }
}

TEST(SeriesPlanTest, BadAtomListsSayWhatIsWrong) {
  // Each text is paired with a part of the message that must appear, either the reason or the
  // offending item in quotes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "empty"},
      {"500,", "empty item"},
      {",500", "empty item"},
      {"500:5000:0", "never ends"},
      {"5000:500:500", "never ends"},
      {"500:5000:-500", "never ends"},
      {"500:5000", "start:end:step"},
      {"5001", "'5001'"},
      {"-1", "'-1'"},
      {"500:6000:500", "'500:6000:500'"},
      {"5e2", "'5e2'"},
  };
  for (const auto& [text, named] : cases) {
    std::string error;
    EXPECT_FALSE(ParseAtomList(text, error)) << text;
    EXPECT_NE(error.find(named), std::string::npos) << text << ": " << error;
    // The message must fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(SeriesPlanTest, AListOfMoreAtomCountsThanASeriesCanRunIsRefused) {
  std::string text = "0:5000:1";
  // 200 ranges of 5001 counts each.
  for (int k = 1; k < 200; ++k) text += ",0:5000:1";
  std::string error;
  // Together 1000200 counts, just over the limit; 199 ranges would make 995199 and stay below it.
  EXPECT_FALSE(ParseAtomList(text, error));
  EXPECT_NE(error.find("more than 1000000"), std::string::npos) << error;
}

TEST(SeriesPlanTest, SharesAreOnlyKOfNWithKFromOneToN) {
  std::string error;
  EXPECT_EQ(ParseShare("2/3", error), (Share{2, 3}));
  // The last one has K within 1 to N and is refused for the size of N alone.
  for (const char* bad : {"3/2", "0/2", "1/0", "2", "/2", "1/", "a/b", "1/2/3", "-1/2", "1/1000001"}) {
    EXPECT_FALSE(ParseShare(bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

TEST(SeriesPlanTest, EveryRunIsInExactlyOneShareAndTheSharesFollowEachOther) {
  for (int64_t runs = 0; runs <= 13; ++runs) {
    // Goes beyond the 13 runs, so that some shares are empty: 3 runs in 5 shares leave two with
    // none.
    for (int64_t n = 1; n <= 15; ++n) {
      int64_t next = 0;
      for (int64_t k = 1; k <= n; ++k) {
        const RunRange range = ShareOf(runs, {k, n});
        // Each share must begin where the one before ended, and the last must end at runs;
        // together this rules out gaps and overlaps.
        EXPECT_EQ(range.begin, next) << runs << " runs, share " << k << "/" << n;
        EXPECT_LE(range.end - range.begin, runs / n + 1);
        EXPECT_GE(range.end - range.begin, runs / n);
        next = range.end;
      }
      EXPECT_EQ(next, runs);
    }
  }
}

TEST(SeriesPlanTest, RunsGoByAtomsAsListedThenBySeed) {
  // The seeds are the two highest a uint32_t holds, so counting up must reach the top without
  // wrapping. 1000 stays ahead of 500 because the list is not sorted.
  const std::vector<PlannedRun> runs = SeriesRuns({1000, 500}, 4294967294u, 2);
  EXPECT_EQ(runs, (std::vector<PlannedRun>{
                      {1000, 4294967294u}, {1000, 4294967295u}, {500, 4294967294u}, {500, 4294967295u}}));
}

TEST(SeriesPlanTest, SummaryRowLeavesWhatNeverHappenedEmpty) {
  RunOutcome run;
  run.planned = {1000, 7};
  run.last = {990, 3, 2, 51};
  run.startHe4 = 50;
  const SeriesSettings settings{762, 642, 3, 1};
  // The last column is the He4 gained per 1000 frames: (51 - 50) * 1000 / 3 = 333.333. The two
  // empty columns before it are the frames still at their unset values.
  EXPECT_EQ(SeriesSummaryRow(run, settings), "1000,7,3,990,3,2,51,,,333.333\n");
  run.firstHe4Frame = 2;
  run.halfHFrame = 3;
  run.last[3] = 52;
  EXPECT_EQ(SeriesSummaryRow(run, settings), "1000,7,3,990,3,2,52,2,3,666.667\n");
  // With no frames there is no rate to work out, so the column stays empty instead of dividing by
  // zero.
  EXPECT_EQ(SeriesSummaryRow(run, {762, 642, 0, 1}), "1000,7,0,990,3,2,52,2,3,\n");
  // A gain of 2 over 8000 frames gives 0.250, with three decimals kept.
  EXPECT_EQ(SeriesSummaryRow(run, {762, 642, 8000, 1}), "1000,7,8000,990,3,2,52,2,3,0.250\n");
}

}  // namespace
}  // namespace protarion

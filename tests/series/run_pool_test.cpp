// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_pool.h"

#include <gtest/gtest.h>

#include "particle_store.h"
#include "random_source.h"

namespace protarion {
namespace {

// What the runs are in this process, one after the other.
std::vector<RunOutcome> MadeHere(const std::vector<PlannedRun>& runs, const SeriesSettings& settings) {
  std::vector<RunOutcome> made;
  for (const PlannedRun& planned : runs) made.push_back(MakeRun(planned, settings));
  return made;
}

// Gathers the outcomes in the order they are delivered, accepting each so that the series goes on.
// A failure is reported with its error text, and whatever arrived is still returned. If finished
// is given, it receives each progress count.
std::vector<RunOutcome> MadeInWorkers(const std::vector<PlannedRun>& runs, const SeriesSettings& settings,
                                      int32_t jobs, std::vector<int64_t>* finished = nullptr) {
  std::vector<RunOutcome> made;
  PoolEvents events;
  events.deliver = [&made](const RunOutcome& run) {
    made.push_back(run);
    return true;
  };
  if (finished != nullptr) events.finished = [finished](int64_t done) { finished->push_back(done); };
  std::string error;
  EXPECT_TRUE(RunInWorkers(runs, settings, jobs, events, error)) << error;
  return made;
}

TEST(RunPoolTest, OutcomesComeInTheOrderOfTheRunsForAnyNumberOfJobs) {
  // The long runs first, so that with several jobs the short ones finish before them.
  const std::vector<PlannedRun> runs = {{5000, 3}, {4000, 0}, {0, 1}, {500, 2}, {20, 9}, {1000, 4}, {2, 0}};
  const SeriesSettings settings{300, 200, 120, 7};
  const std::vector<RunOutcome> expected = MadeHere(runs, settings);
  // From a single worker to more jobs than the seven runs.
  for (int32_t jobs : {1, 2, 3, 16}) {
    std::vector<int64_t> finished;
    EXPECT_EQ(MadeInWorkers(runs, settings, jobs, &finished), expected) << jobs << " jobs";
    // Progress must be reported once for each run as a running total, 1 to 7, whichever run has
    // just ended.
    std::vector<int64_t> counted(runs.size());
    for (size_t k = 0; k < counted.size(); ++k) counted[k] = static_cast<int64_t>(k) + 1;
    EXPECT_EQ(finished, counted);
  }
}

TEST(RunPoolTest, WorkersLeaveThisProcessesSimulationAlone) {
  ResetSimulation();
  // Neither value occurs in the runs below, so a run made in this process would show in these
  // globals.
  RandomSeed = 1234;
  H.Count = 17;
  MadeInWorkers({{1000, 5}, {2000, 6}}, {300, 200, 10, 1}, 2);
  EXPECT_EQ(RandomSeed, 1234u);
  EXPECT_EQ(H.Count, 17);
}

TEST(RunPoolTest, ARefusedOutcomeStopsTheSeries) {
  std::vector<PlannedRun> runs(12, PlannedRun{200, 0});
  int delivered = 0;
  PoolEvents events;
  // Accepts two outcomes and refuses the third. A final count of exactly 3 shows that nothing is
  // delivered after the refusal, even with four jobs at work.
  events.deliver = [&delivered](const RunOutcome&) { return ++delivered < 3; };
  std::string error;
  EXPECT_FALSE(RunInWorkers(runs, {100, 100, 5, 1}, 4, events, error));
  EXPECT_EQ(delivered, 3);
}

TEST(RunPoolTest, AnEmptySeriesDeliversNothing) {
  PoolEvents events;
  // Reached only if an outcome arrives, which fails the test; the series itself must still
  // succeed.
  events.deliver = [](const RunOutcome&) {
    ADD_FAILURE() << "delivered";
    return true;
  };
  std::string error;
  EXPECT_TRUE(RunInWorkers({}, {}, 4, events, error));
}

TEST(RunPoolTest, MakeRunRecordsTheFirstHe4AndTheHalvingOfH) {
  const SeriesSettings settings{200, 150, 3000, 1};
  const RunOutcome run = MakeRun({600, 11}, settings);
  ASSERT_EQ(run.samples.size(), 3000u);
  // Found again from the frame-by-frame counts.
  int64_t firstHe4 = -1, halfH = -1;
  for (size_t k = 0; k < run.samples.size(); ++k) {
    // The first sample belongs to frame 1, not to the start.
    const int64_t frame = static_cast<int64_t>(k) + 1;
    // He4 must exceed its starting count of 30, so 31 is the first that qualifies.
    if (firstHe4 < 0 && run.samples[k][3] > run.startHe4) firstHe4 = frame;
    // Met at 300 H or fewer; doubling the count avoids rounding a half.
    if (halfH < 0 && 2 * run.samples[k][0] <= 600) halfH = frame;
  }
  EXPECT_EQ(run.firstHe4Frame, firstHe4);
  EXPECT_EQ(run.halfHFrame, halfH);
  // Without this, -1 on both sides would pass as agreement.
  EXPECT_GT(firstHe4, 0) << "the case should make He4";
  EXPECT_EQ(run.last, run.samples.back());
  EXPECT_EQ(run.startHe4, 600 / 20);
}

}  // namespace
}  // namespace protarion

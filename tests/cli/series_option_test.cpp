// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// protarion-sim --series as a user runs it: each run as the runner makes it alone, the same
// bytes for every number of jobs and for the shares joined, and bad input refused before any run.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_sim.h"
#include "series_progress.h"
#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::RunSim;

// Drives --series through RunSim inside the test process and compares what it writes with another
// way to the same result: single runs, other job counts, or shares joined again. Agreement between
// runs is what these comparisons show, not that the particle counts are right. Tables come back in
// the Outcome, while summaries and charts go to files named by At and are read back in binary with
// ReadFile. The terminal test calls RunProtarionSim itself, since it needs a real terminal as the
// error stream. The last test checks the progress text alone, with made-up times.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using SeriesOptionTest = testing::TempFolderTest;

TEST_F(SeriesOptionTest, EachRunIsWhatTheRunnerMakesOfItAlone) {
  // Two atom counts by two seeds, 41 and 42, make four runs for three jobs. The expected text is
  // built by atom count, then by seed, so rows written in the order the jobs finish would fail.
  const Outcome series = RunSim({"--series", "--atoms", "900,3000", "--seed", "41", "--repeat", "2",
                                 "--frames", "150", "--width", "400", "--height", "300", "--jobs", "3"});
  ASSERT_EQ(series.status, 0) << series.err;
  std::string expected = "atoms,seed,frame,H,D,He3,He4\n";
  for (const char* atoms : {"900", "3000"}) {
    for (const char* seed : {"41", "42"}) {
      const Outcome alone =
          RunSim({"--atoms", atoms, "--seed", seed, "--frames", "150", "--width", "400", "--height", "300"});
      ASSERT_EQ(alone.status, 0);
      // run,frame,... becomes atoms,seed,frame,...
      std::istringstream rows(alone.out.substr(alone.out.find('\n') + 1));
      for (std::string row; std::getline(rows, row);) {
        // The cut keeps the first comma, so for 900 atoms and seed 41 the row "1,7,900,0,0,0"
        // becomes "900,41,7,900,0,0,0".
        expected += std::string(atoms) + "," + seed + row.substr(row.find(',')) + "\n";
      }
    }
  }
  EXPECT_EQ(series.out, expected);
  EXPECT_EQ(series.err, "");
}

TEST_F(SeriesOptionTest, EveryNumberOfJobsWritesTheSameBytes) {
  // The range 100:1100:500 includes both ends and gives 100, 600 and 1100; with 5000 before it and
  // 0 after it that makes the 5 atom counts. They are not sorted, and the runs differ widely in
  // work.
  const std::vector<std::string> series = {"--series", "--atoms", "5000,100:1100:500,0", "--repeat", "3",
                                           "--frames", "60",      "--sample-every",      "7"};
  std::string table, summary, png, svg;
  for (const char* jobs : {"1", "2", "5", "64"}) {
    std::vector<std::string> args = series;
    // The chart's path must stay the last argument: the second run replaces args.back() to ask for
    // an SVG instead.
    args.insert(args.end(), {"--jobs", jobs, "--summary", At("s.csv"), "--chart", At("c.png")});
    const Outcome png1 = RunSim(args);
    ASSERT_EQ(png1.status, 0) << png1.err;
    args.back() = At("c.svg");
    const Outcome svg1 = RunSim(args);
    ASSERT_EQ(svg1.status, 0) << svg1.err;
    EXPECT_EQ(png1.out, svg1.out);
    // The first pass, with one job, becomes the reference for the others. Should the table come
    // out empty, later passes would take this branch too, and the line counts after the loop would
    // fail.
    if (table.empty()) {
      table = png1.out;
      // Both runs of a pass write s.csv, so this is the summary of the SVG run.
      summary = ReadFile(At("s.csv"));
      png = ReadFile(At("c.png"));
      svg = ReadFile(At("c.svg"));
      continue;
    }
    EXPECT_EQ(png1.out, table) << jobs << " jobs";
    EXPECT_EQ(ReadFile(At("s.csv")), summary) << jobs << " jobs";
    EXPECT_EQ(ReadFile(At("c.png")), png) << jobs << " jobs";
    EXPECT_EQ(ReadFile(At("c.svg")), svg) << jobs << " jobs";
  }
  // 5 atom counts x 3 seeds, 60 / 7 = 8 rows each.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 15 * 8);
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 1 + 15);
  // A PNG file starts with the byte 0x89, and the letters follow it.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The header of the first share and every share without its header, as the README joins them.
std::string Joined(const std::vector<std::string>& shares) {
  // Needs at least one share. A share that is a header alone adds nothing in the loop, because the
  // cut after its newline is empty.
  std::string whole = shares.front().substr(0, shares.front().find('\n') + 1);
  for (const std::string& share : shares) whole += share.substr(share.find('\n') + 1);
  return whole;
}

TEST_F(SeriesOptionTest, JoinedSharesAreTheWholeSeries) {
  const std::vector<std::string> series = {"--series", "--atoms", "300:1500:400", "--repeat", "2",
                                           "--frames", "40"};
  std::vector<std::string> args = series;
  args.insert(args.end(), {"--summary", At("whole.csv")});
  const Outcome whole = RunSim(args);
  ASSERT_EQ(whole.status, 0) << whole.err;
  // 8 runs: shares of several sizes, and more shares than runs.
  for (int n : {1, 3, 8, 11}) {
    std::vector<std::string> tables, summaries;
    for (int k = 1; k <= n; ++k) {
      // Starts again from the plain series, or the --part and --summary of the share before would
      // pile up.
      args = series;
      const std::string name = At("share" + std::to_string(k) + ".csv");
      // Shares count from 1. They are joined in the order of k with no sorting, so the test passes
      // only if each share holds consecutive runs of the series.
      args.insert(args.end(), {"--part", std::to_string(k) + "/" + std::to_string(n), "--summary", name});
      const Outcome share = RunSim(args);
      ASSERT_EQ(share.status, 0) << share.err;
      tables.push_back(share.out);
      summaries.push_back(ReadFile(name));
    }
    EXPECT_EQ(Joined(tables), whole.out) << n << " shares";
    EXPECT_EQ(Joined(summaries), ReadFile(At("whole.csv"))) << n << " shares";
  }
}

TEST_F(SeriesOptionTest, BadInputGetsOneLineAndStatusTwoBeforeAnyRun) {
  // Each case pairs the arguments with a piece of text the message must contain. Some lie just
  // past a limit: 0:5000:1 is 5001 atom counts, and 200 repeats make 1000200 runs; seed 4294967295
  // with 2 repeats would need a seed beyond 32 bits.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--series", "--atoms", ""}, "empty"},
      {{"--series", "--atoms", "500,,1000"}, "empty item"},
      {{"--series", "--atoms", "500:5000:0"}, "never ends"},
      {{"--series", "--atoms", "5000:500:500"}, "never ends"},
      {{"--series", "--part", "3/2"}, "'3/2'"},
      {{"--series", "--part", "0/2"}, "'0/2'"},
      {{"--series", "--jobs", "0"}, "--jobs"},
      {{"--series", "--video", "v.mp4"}, "--video"},
      {{"--series", "--png", "frames"}, "--png"},
      {{"--series", "--state", "s.csv"}, "--state"},
      {{"--series", "--runs", "2"}, "--runs"},
      {{"--series=yes"}, "--series"},
      {{"--series", "--chart", "c.jpg"}, ".png or .svg"},
      {{"--series", "--chart", "c.png", "--width", "2"}, "3 or more"},
      {{"--series", "--chart", "c.png", "--width", "30000", "--height", "30000"}, "pixels"},
      {{"--series", "--seed", "4294967295", "--repeat", "2"}, "4294967295"},
      {{"--series", "--atoms", "0:5000:1", "--repeat", "200"}, "at most 1000000 runs"},
      {{"--series", "--frames", "2000000"}, "rows"},
      {{"--series", "--atoms", "0:5000:1", "--repeat", "10", "--frames", "1000", "--chart", "c.svg"},
       "points"},
      {{"--series", "--summary", "same.svg", "--chart", "same.svg"}, "same"},
      {{"--repeat", "2"}, "--series"},
      {{"--jobs", "2"}, "--series"},
      {{"--part", "1/2"}, "--series"},
      {{"--summary", "s.csv"}, "--series"},
      {{"--atoms", "500,1000"}, "--series"},
  };
  for (const auto& [given, named] : cases) {
    std::vector<std::string> args = given;
    for (std::string& a : args) {
      // Moves these file names into the test's folder, where the check for an empty folder can see
      // them.
      if (a.ends_with(".csv") || a.ends_with(".png") || a.ends_with(".svg") || a.ends_with(".jpg")) a = At(a);
    }
    const Outcome o = RunSim(args);
    std::string line = "protarion-sim:";
    for (const std::string& a : given) line += " " + a;
    EXPECT_EQ(o.status, 2) << line;
    EXPECT_EQ(o.out, "") << line;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << line << "\n" << o.err;
    EXPECT_NE(o.err.find(named), std::string::npos) << line << "\n" << o.err;
    // The folder is shared by all the cases, so a file left by one also fails the cases after it.
    EXPECT_TRUE(fs::is_empty(dir)) << line << ": wrote a file";
  }
}

TEST_F(SeriesOptionTest, AProgressLineOnlyOnATerminal) {
  const std::vector<std::string> args = {"--series", "--atoms", "200,300", "--repeat", "2", "--frames", "5"};
  EXPECT_EQ(RunSim(args).err, "");
  int controller = -1, terminal = -1;
  // What the runner writes to the terminal end is read from the controller end. Nothing reads
  // until the run is over, so the progress text must fit the terminal's buffer.
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  // The stream now owns the terminal descriptor, and its fclose closes both.
  std::FILE* err = fdopen(terminal, "w");
  char* outText = nullptr;
  size_t outSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  EXPECT_EQ(RunProtarionSim(args, out, err), 0);
  std::fclose(out);
  std::free(outText);
  std::fclose(err);
  std::string shown;
  char piece[4096];
  // With the terminal end closed, Linux hands over what is buffered and then fails the read with
  // EIO; the loop stops on that as on an end of file.
  for (ssize_t n; (n = read(controller, piece, sizeof piece)) > 0;)
    shown.append(piece, static_cast<size_t>(n));
  close(controller);
  EXPECT_NE(shown.find("series: 4 runs done, 0 left"), std::string::npos) << shown;
  EXPECT_NE(shown.find("series: 1 runs done, 3 left"), std::string::npos) << shown;
}

TEST(SeriesProgressTextTest, TheTimeLeftFollowsThePaceSoFar) {
  using std::chrono::milliseconds;
  // With no run done there is no pace to go by, so no time is given.
  EXPECT_EQ(SeriesProgressText(0, 10, milliseconds(0)), "series: 0 runs done, 10 left");
  EXPECT_EQ(SeriesProgressText(3, 10, milliseconds(3000)), "series: 3 runs done, 7 left, about 0:07 to go");
  // 99 runs at 6.5 seconds are 643.5 seconds, which rounds up to 644, or 10:44.
  EXPECT_EQ(SeriesProgressText(1, 100, milliseconds(6500)),
            "series: 1 runs done, 99 left, about 10:44 to go");
  EXPECT_EQ(SeriesProgressText(10, 10, milliseconds(5000)), "series: 10 runs done, 0 left");
}

}  // namespace
}  // namespace protarion

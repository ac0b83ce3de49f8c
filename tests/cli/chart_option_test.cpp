// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "big_picture.h"
#include "history.h"
#include "history_csv.h"
#include "history_chart.h"
#include "run_sim.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;

using ::protarion::testing::AddressSpaceLimit;
using ::protarion::testing::Outcome;
using ::protarion::testing::PainterComplaints;
using ::protarion::testing::RunSim;

// Adds up exact matches only, each true comparison counting as 1. qRgb gives full alpha, so a
// half-transparent pixel of the same colour would not count. An image that could not be read has
// width and height 0 and gives 0, so a caller expecting many pixels fails on it too.
int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// Gives each test an empty folder of its own, so that a test can tell from the folder's contents
// what a run wrote or left behind.
class ChartOption : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart. Tests within one process
    // get the same name, so they rely on TearDown emptying it in between.
    folder_ = fs::path(::testing::TempDir()) / ("protarion-chart-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

// RunSim leaves its results in this process's globals, which is why HistoryCount and ChartRange
// can be read after it returns.
TEST_F(ChartOption, DrawsTheLastRunSampledEveryKthFrame) {
  const std::string png = Path("chart.png");
  const Outcome o = RunSim({"--atoms", "3000", "--width", "402", "--height", "302", "--frames", "61",
                            "--runs", "2", "--chart", png, "--sample-every", "6"});
  ASSERT_EQ(o.status, 0) << o.err;
  // Frame 61 is no multiple of 6 and adds nothing. Ten rather than twenty samples also shows that
  // the second run began with an emptied history.
  EXPECT_EQ(HistoryCount, 10) << "frames 6, 12, ... 60 of the last run";
  EXPECT_EQ(ChartRange.XMax, 10.0f);
  EXPECT_EQ(ChartRange.YMax, 3000.0f);
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // The picture is two pixels smaller each way than the size asked for: 402 x 302 gives 400 x 300.
  EXPECT_EQ(image.size(), QSize(400, 300));
  EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 100);
  EXPECT_GT(CountPixels(image, qRgb(255, 255, 0)), 100);
  EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the toolkit is brought up only to draw";
}

TEST_F(ChartOption, SamplesEveryFrameByDefaultAndTheAxisReachesAtLeastOne) {
  const std::string png = Path("chart.png");
  ASSERT_EQ(RunSim({"--atoms", "0", "--frames", "5", "--chart", png}).status, 0);
  EXPECT_EQ(ChartRange.XMax, 5.0f);
  // With no atoms the y axis would run from 0 to 0; it is held at 1 so that there is a range to
  // scale by.
  EXPECT_EQ(ChartRange.YMax, 1.0f);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(760, 640));
}

TEST_F(ChartOption, WithoutChartNoToolkitAndNoSamples) {
  // The history is global and may still hold samples from an earlier test, so it must be emptied
  // for the zero below to say anything about this run.
  ResetHistory();
  ASSERT_EQ(RunSim({"--frames", "3"}).status, 0);
  EXPECT_EQ(HistoryCount, 0);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(ChartOption, BadValuesFailClearlyAndWriteNothing) {
  // The cases that name this path fail on their other option, so a picture appearing here would
  // mean the arguments were checked too late.
  const std::string png = Path("chart.png");
  const std::vector<std::vector<std::string>> cases{
      {"--chart", png, "--sample-every", "0"},
      {"--chart", png, "--sample-every", "-3"},
      {"--chart", png, "--sample-every", "2x"},
      {"--chart", png, "--sample-every", ""},
      {"--chart", png, "--sample-every"},
      {"--chart", ""},
      {"--chart"},
      {"--sample-every", "5"},
      {"--chart", Path("missing/chart.png")},
      {"--chart", folder_.string()},
  };
  for (const std::vector<std::string>& args : cases) {
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2) << args.back();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(o.err.rfind("protarion-sim: ", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_TRUE(fs::is_empty(folder_)) << "no partial or temporary file is left";
}

TEST_F(ChartOption, APictureTooLargeForTheMemoryFailsInOneLineAndWritesNothing) {
  PainterComplaints complaints;
  // The cap counts from what is mapped at this moment and is lifted when the test ends. Four bytes
  // for each of 99998 x 99998 pixels is far above the 1 GiB allowed.
  AddressSpaceLimit limit(1ul << 30);  // the 99998 x 99998 picture needs 40 GB
  // Without the cap the outcome would depend on the machine's memory, so the test stops here
  // rather than try.
  ASSERT_TRUE(limit.Active());
  const Outcome o = RunSim({"--atoms", "0", "--frames", "20", "--width", "100000", "--height", "100000",
                            "--chart", Path("chart.png")});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "protarion-sim: --chart cannot write '" + Path("chart.png") +
                       "': cannot make a 99998 x 99998 picture: not enough memory\n");
  EXPECT_TRUE(o.out.empty()) << "the picture is made before the first frame";
  EXPECT_EQ(complaints.Count(), 0) << "nothing is drawn on a picture that could not be made";
  EXPECT_TRUE(fs::is_empty(folder_));
}

// Binary mode keeps the line ends as given. The stream is a temporary, so the file is closed and
// complete once the statement ends.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST_F(ChartOption, HistoryChartsASavedHistoryAsTheRunItCameFromWasCharted) {
  const std::string run = Path("run.png");
  const Outcome ran = RunSim({"--atoms", "2000", "--width", "502", "--height", "402", "--frames", "40", "--chart", run});
  ASSERT_EQ(ran.status, 0) << ran.err;
  // HistoryCsv reads the global history the run has just filled, so it must come before the reset.
  // After the reset, the 40 samples expected below can come only from the file.
  WriteFile(Path("history.csv"), HistoryCsv());
  ResetHistory();
  const std::string drawn = Path("history.png");
  const Outcome o = RunSim(
      {"--history", Path("history.csv"), "--atoms", "2000", "--width", "502", "--height", "402", "--chart", drawn});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "") << "no run, no rows";
  EXPECT_EQ(HistoryCount, 40);
  const QImage fromRun(QString::fromStdString(run));
  // Two null images compare equal, so the comparison below would pass with neither picture
  // readable if this were not checked first.
  ASSERT_FALSE(fromRun.isNull());
  EXPECT_EQ(QImage(QString::fromStdString(drawn)), fromRun);
}

// The pictures kept from the toolkit's drawing of the window's chart (tests/chart/pictures), drawn
// again from their saved histories, each in its palette.
TEST_F(ChartOption, HistoryOfEachKeptPictureGivesThatPicture) {
  std::ifstream cases(CHART_PICTURES_DIR "/cases.txt");
  std::string name;
  int width = 0, height = 0, slider = 0, palette = 0, checked = 0;
  // Reads five fields separated by blanks, so names cannot contain spaces. The loop ends at the
  // first entry that does not parse, as well as at the end of the file.
  while (cases >> name >> width >> height >> slider >> palette) {
    const std::string kept = CHART_PICTURES_DIR "/chart_" + name;
    const std::string drawn = Path("drawn.png");
    // The listed sizes are those of the picture itself, so 2 is added to each: 762 x 642 is asked
    // for as 764 x 644. The slider's value goes in as the atoms, which set the top of the y axis.
    const Outcome o = RunSim({"--history", kept + ".csv", "--atoms", std::to_string(slider), "--width",
                              std::to_string(width + 2), "--height", std::to_string(height + 2), "--chart", drawn, "--palette",
                              palette == 0 ? "normal" : "colour-blind"});
    // Every case draws to the same file, so going on after a failed run could compare the picture
    // left by the case before.
    ASSERT_EQ(o.status, 0) << name << ": " << o.err;
    // Both pictures are brought to one format, so that only the colours count and not how each PNG
    // was stored.
    const QImage expected = QImage(QString::fromStdString(kept + ".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << name;
    EXPECT_EQ(QImage(QString::fromStdString(drawn)).convertToFormat(QImage::Format_RGB32), expected) << name;
    ++checked;
  }
  // A missing or empty list would skip the loop and pass without comparing anything.
  EXPECT_GT(checked, 0) << "the kept pictures are listed";
}

TEST_F(ChartOption, HistoryWhatIsNoSavedHistoryFailsInOneLineAndWritesNothing) {
  WriteFile(Path("good.csv"), "second,H,He4\n1,3000,150\n");
  WriteFile(Path("frames.csv"), "run,frame,H,D,He3,He4\n1,1,3000,6,3,150\n");
  WriteFile(Path("gap.csv"), "second,H,He4\n1,3000,150\n3,2000,160\n");
  WriteFile(Path("empty.csv"), "");
  const std::string chart = Path("chart.png");
  // The message is only the beginning of what is expected after the program's name; the rest of
  // the line is left open.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--history", Path("frames.csv"), "--chart", chart},
       "--history '" + Path("frames.csv") + "' is not a saved history: line 1: the header is neither"},
      {{"--history", Path("gap.csv"), "--chart", chart},
       "--history '" + Path("gap.csv") + "' is not a saved history: line 3: the second should be 2"},
      {{"--history", Path("empty.csv"), "--chart", chart},
       "--history '" + Path("empty.csv") + "' is not a saved history: line 1: the file is empty"},
      {{"--history", Path("missing.csv"), "--chart", chart}, "--history '" + Path("missing.csv") + "' cannot be read"},
      {{"--history", folder_.string(), "--chart", chart}, "--history '" + folder_.string() + "' cannot be read"},
      {{"--history", Path("good.csv")}, "--history needs --chart"},
      {{"--history", Path("good.csv"), "--chart", chart, "--frames", "5"},
       "--frames makes no sense with --history, which only draws a chart"},
      {{"--history", Path("good.csv"), "--chart", chart, "--state", Path("s.csv")},
       "--state makes no sense with --history, which only draws a chart"},
      {{"--history", Path("good.csv"), "--chart", chart, "--palette", "projector", "--calm-stars"},
       "--calm-stars makes no sense with --history, which only draws a chart"},
      {{"--history", Path("good.csv"), "--chart", Path("good.csv")},
       "--chart and --history name the same file '" + Path("good.csv") + "'"},
      {{"--history", Path("good.csv"), "--chart", chart, "--width", "2"}, "--chart needs a --width and --height of 3"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunSim(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_EQ(o.err.rfind("protarion-sim: " + c.message, 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    // Checked after each case because they share the path; a picture written by one would
    // otherwise be blamed on another.
    EXPECT_FALSE(fs::exists(chart)) << c.message;
  }
  // One case names this file as the chart too, where a late check would have overwritten the
  // input. Looking for chart.png cannot show that, so the contents are compared.
  std::ifstream good(Path("good.csv"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(good), {}), "second,H,He4\n1,3000,150\n")
      << "the history is left alone";
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "big_picture.h"
#include "history.h"
#include "history_chart.h"
#include "run_sim.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;

using ::protarion::testing::AddressSpaceLimit;
using ::protarion::testing::Outcome;
using ::protarion::testing::PainterComplaints;
using ::protarion::testing::RunSim;

// Runs the simulator with --chart through RunSim and checks the picture file, the exit status and
// the messages. RunSim works inside this process, so the tests can also read the globals
// HistoryCount and ChartRange that a run leaves behind. Curves are recognised by counting pixels
// of their exact colour, red for H and yellow for He4. Each test writes to a folder of its own,
// which must still be empty after a failed run.
int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

class ChartOption : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = fs::path(::testing::TempDir()) / ("protarion-chart-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

TEST_F(ChartOption, DrawsTheLastRunSampledEveryKthFrame) {
  const std::string png = Path("chart.png");
  // Frame 61 is no multiple of 6, so it adds no sample: 60 / 6 = 10. Two runs would give 20 if the
  // history were not emptied between them.
  const Outcome o = RunSim({"--atoms", "3000", "--width", "402", "--height", "302", "--frames", "61",
                            "--runs", "2", "--chart", png, "--sample-every", "6"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(HistoryCount, 10) << "frames 6, 12, ... 60 of the last run";
  EXPECT_EQ(ChartRange.XMax, 10.0f);
  EXPECT_EQ(ChartRange.YMax, 3000.0f);
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // The picture is two pixels smaller each way than the --width and --height given.
  EXPECT_EQ(image.size(), QSize(400, 300));
  EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 100);
  EXPECT_GT(CountPixels(image, qRgb(255, 255, 0)), 100);
  EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the toolkit is brought up only to draw";
}

TEST_F(ChartOption, SamplesEveryFrameByDefaultAndTheAxisReachesAtLeastOne) {
  const std::string png = Path("chart.png");
  ASSERT_EQ(RunSim({"--atoms", "0", "--frames", "5", "--chart", png}).status, 0);
  EXPECT_EQ(ChartRange.XMax, 5.0f);
  // With no atoms the y axis would run from 0 to 0, so its top is raised to 1.
  EXPECT_EQ(ChartRange.YMax, 1.0f);
  EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(760, 640));
}

TEST_F(ChartOption, WithoutChartNoToolkitAndNoSamples) {
  // The history is global and may still hold samples of an earlier run, which would hide whether
  // this one adds any.
  ResetHistory();
  ASSERT_EQ(RunSim({"--frames", "3"}).status, 0);
  EXPECT_EQ(HistoryCount, 0);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(ChartOption, BadValuesFailClearlyAndWriteNothing) {
  const std::string png = Path("chart.png");
  // Covers bad, empty and absent values, --sample-every without --chart, and targets that cannot
  // be written: a missing folder and a folder itself.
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
    // rfind with position 0 looks only at the start of the text, so this is a prefix test.
    // Together with the newline count it demands exactly one line of message.
    EXPECT_EQ(o.err.rfind("protarion-sim: ", 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_TRUE(fs::is_empty(folder_)) << "no partial or temporary file is left";
}

TEST_F(ChartOption, APictureTooLargeForTheMemoryFailsInOneLineAndWritesNothing) {
  PainterComplaints complaints;
  // At 4 bytes a pixel, 99998 x 99998 comes to about 40 GB against 1 GiB of headroom, so the
  // allocation fails on any machine. The limit is lifted when the test's scope ends.
  AddressSpaceLimit limit(1ul << 30);  // the 99998 x 99998 picture needs 40 GB
  // Without the cap the run might really try to fill the memory, so the test stops here if it
  // could not be set.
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

}  // namespace
}  // namespace protarion

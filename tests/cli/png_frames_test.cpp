// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "big_picture.h"
#include "canvas.h"
#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "headless_gui.h"
#include "particle_store.h"
#include "run_sim.h"
#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;

using testing::AddressSpaceLimit;
using testing::Outcome;
using testing::PainterComplaints;
using testing::RunSim;

using PngFramesTest = testing::TempFolderTest;

// Checks when protarion-sim makes frame pictures, what is in them and how it fails when it cannot.
// The runner and the test share one process, and so one Qt and one set of simulation globals. The
// test for a plain run therefore has to come before anything starts Qt and is skipped otherwise,
// and the pixel comparison resets the simulation before drawing its own frame with the library.
TEST_F(PngFramesTest, APlainRunStartsNoQt) {
  if (QCoreApplication::instance()) GTEST_SKIP() << "an earlier test in this process started Qt";
  ASSERT_EQ(RunSim({"--frames", "3", "--atoms", "500"}).status, 0);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST_F(PngFramesTest, WritesEveryKthFrameAsTheWindowDrawsIt) {
  const fs::path pictures = dir / "frames";  // made on demand
  const Outcome o = RunSim({"--atoms", "1000", "--width", "320", "--height", "240", "--frames", "7", "--runs",
                            "2", "--png", pictures.string(), "--every", "3"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> names;
  // Fourteen frames with every third one kept give 3, 6, 9 and 12. Counting anew in the second run
  // would pick its frames 3 and 6 instead, numbered 10 and 13.
  for (const auto& entry : fs::directory_iterator(pictures)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  // Frames are counted through both runs: 1..7, then 8..14.
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000003.png", "frame-000006.png", "frame-000009.png",
                                             "frame-000012.png"}));

  // Frame 3 drawn here the way the window's loop draws it: one image, cleared every frame.
  const HeadlessGui fonts;
  // RunSim has just moved the same globals on in this process. Without the reset the frame would
  // be drawn from where that run ended.
  ResetSimulation();
  WorldWidth = 320;
  WorldHeight = 240;
  SeedRun(1000);
  Canvas expected(318, 238);
  SetUpFrameCanvas(expected);
  CanvasEffects stars(expected);
  // Frame 3 depends on the two before it, so all three are made in order on the same canvas.
  for (int f = 0; f < 3; ++f) MakeFrame(expected, stars, DrawSpecies);
  const QImage written(QString::fromStdString((pictures / "frame-000003.png").string()));
  ASSERT_EQ(written.size(), QSize(318, 238));
  // QImage compares the format as well as the pixels, and the PNG reader picks a format of its
  // own, hence the conversion.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected.Bitmap());
}

TEST_F(PngFramesTest, BadValuesGetOneLineNamingTheOptionAndStatusTwo) {
  const std::string blocker = (dir / "file").string();
  // Leaves an empty file. A path that goes through a file fails for root too, where a folder
  // without write permission would not stop root.
  std::fclose(std::fopen(blocker.c_str(), "w"));
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--png"}, "--png"},
      {{"--png", ""}, "--png"},
      {{"--png", blocker}, "--png"},             // a file, not a folder
      {{"--png", blocker + "/below"}, "--png"},  // cannot be made
      {{"--png", dir.string(), "--every", "0"}, "--every"},
      {{"--png", dir.string(), "--every", "x"}, "--every"},
      {{"--every", "2"}, "--every"},  // pictures were not asked for
  };
  for (const auto& [args, named] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.empty());
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
    EXPECT_NE(o.err.find(named), std::string::npos) << o.err;
  }
}

TEST_F(PngFramesTest, APictureTooLargeForTheMemoryFailsInOneLine) {
  PainterComplaints complaints;
  AddressSpaceLimit limit(1ul << 30);  // the 99998 x 99998 picture needs 40 GB
  ASSERT_TRUE(limit.Active());
  // With no atoms the simulation asks for little, so the picture is what meets the limit. At four
  // bytes a pixel, 99998 x 99998 is about 40 GB against the 1 GiB allowed.
  const Outcome o = RunSim(
      {"--atoms", "0", "--frames", "2", "--width", "100000", "--height", "100000", "--png", dir.string()});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "protarion-sim: --png cannot make a 99998 x 99998 picture: not enough memory\n");
  EXPECT_EQ(complaints.Count(), 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace protarion

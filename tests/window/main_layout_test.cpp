// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_layout.h"

#include <gtest/gtest.h>

namespace protarion {
namespace {

// Checks ComputeMainLayout against a table of client sizes, from the design size down to zero and
// negative ones. A row holds one input size and the ten results expected for it; googletest hands
// the rows one at a time to a single test body, so a new case needs only a new row. Rows are
// filled by position, which makes the field order part of the table: swapping two of the four
// neighbouring ints, or the two sizes at the end, still compiles and shows only as a failed
// comparison. Rectangles are written as left, top, width, height.
struct LayoutCase {
  const char* what;
  int clientWidth, clientHeight;
  QRect bottomBar, rightColumn, picture, images;
  int gaugeHeight, countTop, captionTop, massNumberTop;
  QSize world, bitmap;
};

// The fixture adds no state; it only ties the row type to the suite, so that GetParam returns a
// LayoutCase. The test body and the table below both refer to it by this name, so a rename has to
// reach all three places. googletest builds a new fixture object for each row, so one case cannot
// influence the next.
class MainLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Calls the function once per row and compares its results field by field. These are EXPECT and
// not ASSERT checks, so a wrong panel does not hide the values after it: when one constant
// changes, a single run lists each field that moved. The comparisons are exact, with no tolerance,
// since the results are whole pixels.
TEST_P(MainLayoutTest, PanelsGaugesWorldAndBitmaps) {
  const LayoutCase& c = GetParam();
  const MainLayout layout = ComputeMainLayout(c.clientWidth, c.clientHeight);
  EXPECT_EQ(layout.bottomBar, c.bottomBar);
  EXPECT_EQ(layout.rightColumn, c.rightColumn);
  EXPECT_EQ(layout.picture, c.picture);
  EXPECT_EQ(layout.images, c.images);
  EXPECT_EQ(layout.gaugeHeight, c.gaugeHeight);
  EXPECT_EQ(layout.countTop, c.countTop);
  EXPECT_EQ(layout.captionTop, c.captionTop);
  EXPECT_EQ(layout.massNumberTop, c.massNumberTop);
  EXPECT_EQ(layout.world, c.world);
  EXPECT_EQ(layout.bitmap, c.bitmap);
}

// The rows pin the arithmetic at its limits. The bar takes 34 pixels and the column 200: 1016 x
// 749 leaves a picture of 816 x 715, and the gauges get 715 - 60 = 655. Sizes stop at zero but
// positions do not: a width of 150 puts the column at -50, and a column height of 0 puts countTop
// at 0 - 50 = -50. World and bitmap stop at 1 instead, so a picture 2 wide has images 0 wide but a
// bitmap 1 wide. Negative client sizes give the same results as 0 x 0.
INSTANTIATE_TEST_SUITE_P(ClientSizes, MainLayoutTest,
                         testing::Values(
                             // The design size: a 1024 x 807 window has a 1016 x 749 client area.
                             LayoutCase{"design",
                                        1016,
                                        749,
                                        {0, 715, 1016, 34},
                                        {816, 0, 200, 715},
                                        {0, 0, 816, 715},
                                        {1, 1, 814, 713},
                                        655,
                                        665,
                                        687,
                                        683,
                                        {816, 715},
                                        {814, 713}},
                             LayoutCase{"no room for the picture",
                                        200,
                                        34,
                                        {0, 0, 200, 34},
                                        {0, 0, 200, 0},
                                        {0, 0, 0, 0},
                                        {1, 1, 0, 0},
                                        0,
                                        -50,
                                        -28,
                                        -32,
                                        {1, 1},
                                        {1, 1}},
                             LayoutCase{"picture two pixels wide",
                                        202,
                                        100,
                                        {0, 66, 202, 34},
                                        {2, 0, 200, 66},
                                        {0, 0, 2, 66},
                                        {1, 1, 0, 64},
                                        6,
                                        16,
                                        38,
                                        34,
                                        {2, 66},
                                        {1, 64}},
                             LayoutCase{"picture three pixels",
                                        203,
                                        37,
                                        {0, 3, 203, 34},
                                        {3, 0, 200, 3},
                                        {0, 0, 3, 3},
                                        {1, 1, 1, 1},
                                        0,
                                        -47,
                                        -25,
                                        -29,
                                        {3, 3},
                                        {1, 1}},
                             LayoutCase{"column 60 high: empty gauges",
                                        500,
                                        94,
                                        {0, 60, 500, 34},
                                        {300, 0, 200, 60},
                                        {0, 0, 300, 60},
                                        {1, 1, 298, 58},
                                        0,
                                        10,
                                        32,
                                        28,
                                        {300, 60},
                                        {298, 58}},
                             LayoutCase{"column 61 high",
                                        500,
                                        95,
                                        {0, 61, 500, 34},
                                        {300, 0, 200, 61},
                                        {0, 0, 300, 61},
                                        {1, 1, 298, 59},
                                        1,
                                        11,
                                        33,
                                        29,
                                        {300, 61},
                                        {298, 59}},
                             LayoutCase{"narrower than the gauge column",
                                        150,
                                        400,
                                        {0, 366, 150, 34},
                                        {-50, 0, 200, 366},
                                        {0, 0, 0, 366},
                                        {1, 1, 0, 364},
                                        306,
                                        316,
                                        338,
                                        334,
                                        {1, 366},
                                        {1, 364}},
                             LayoutCase{"lower than the control bar",
                                        900,
                                        10,
                                        {0, -24, 900, 34},
                                        {700, 0, 200, 0},
                                        {0, 0, 700, 0},
                                        {1, 1, 698, 0},
                                        0,
                                        -50,
                                        -28,
                                        -32,
                                        {700, 1},
                                        {698, 1}},
                             LayoutCase{"no client area at all",
                                        0,
                                        0,
                                        {0, -34, 0, 34},
                                        {-200, 0, 200, 0},
                                        {0, 0, 0, 0},
                                        {1, 1, 0, 0},
                                        0,
                                        -50,
                                        -28,
                                        -32,
                                        {1, 1},
                                        {1, 1}},
                             LayoutCase{"negative client area",
                                        -20,
                                        -5,
                                        {0, -34, 0, 34},
                                        {-200, 0, 200, 0},
                                        {0, 0, 0, 0},
                                        {1, 1, 0, 0},
                                        0,
                                        -50,
                                        -28,
                                        -32,
                                        {1, 1},
                                        {1, 1}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite, which rules out the descriptions in the
                           // rows, with their spaces and colon. The row's position is used
                           // instead, counted from zero: the row for a column 60 high is the
                           // fifth, so it runs as
                           // ClientSizes/MainLayoutTest.PanelsGaugesWorldAndBitmaps/Case4. A row
                           // inserted further up shifts the later numbers, so append new rows if a
                           // test filter relies on them.
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace protarion

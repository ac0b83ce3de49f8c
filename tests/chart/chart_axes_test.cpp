// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_axes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "format_fixed.h"

namespace protarion {
namespace {

// Tests the chart's axes in two ways: the spacing, mark and rounding functions are called for
// their numbers, while the cell, clearing and drawing functions work on a Canvas whose pixels and
// state are read back. SetupChartCell writes the shared ChartLayout, so a test that draws lays out
// its cell first. The label checks measure text with the canvas itself, so they hold for whatever
// font it ends up using.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The cell is a pixel larger than the image each way, and the plot is what the margins leave: 701
// - 60 - 30 = 611 wide and 601 - 36 - 15 = 550 high. The origin is the plot's lower left corner,
// at y = 601 - 36 = 565.
TEST(SetupChartCell, OneCellCoversTheImageAndOneMore) {
  Canvas canvas(700, 600);
  SetupChartCell(canvas, 111);
  const ChartLayoutRecord& l = ChartLayout;
  EXPECT_EQ(l.CellIndex, 1);
  EXPECT_EQ(l.CellLeft, 0);
  EXPECT_EQ(l.CellBottom, 601);
  EXPECT_EQ(l.CellWidth, 701);
  EXPECT_EQ(l.CellHeight, 601);
  EXPECT_EQ(l.MarginLeft, 60);
  EXPECT_EQ(l.MarginRight, 30);
  EXPECT_EQ(l.MarginBottom, 36);
  EXPECT_EQ(l.MarginTop, 15);
  EXPECT_EQ(l.PlotWidth, 611);
  EXPECT_EQ(l.PlotHeight, 550);
  EXPECT_EQ(l.OriginX(), 60);
  EXPECT_EQ(l.OriginY(), 565);
  EXPECT_EQ(canvas.FontName(), "Arial Narrow");
  EXPECT_TRUE(canvas.FontBold());
  EXPECT_EQ(canvas.FontSize(), 15);
  EXPECT_EQ(canvas.FontColor(), QColor(255, 255, 255));
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Clear);
}

// cellBottom is the y of the cell's lower edge, counted down from the image's top, so in a lower
// row it exceeds cellHeight.
struct CellCase {
  int code;
  int width, height;
  int cellLeft, cellBottom, cellWidth, cellHeight;
};

// The code's digits are rows, columns and the cell, counted from 1 along each row. For 224 on 801
// by 601, a cell is 802 / 2 = 401 wide and 602 / 2 = 301 high, and cell 4 starts at x = 401 and
// ends at y = 602. A zero digit for rows or columns counts as one.
TEST(SetupChartCell, GridCodeSelectsRowsColumnsAndCell) {
  const CellCase cases[] = {
      {224, 801, 601, 401, 602, 401, 301},  // bottom right of two by two
      {221, 801, 601, 0, 301, 401, 301},    // top left
      {222, 801, 601, 401, 301, 401, 301},  // top right
      {223, 801, 601, 0, 602, 401, 301},    // bottom left
      {132, 899, 500, 300, 501, 300, 501},  // middle of three columns
      {11, 700, 600, 0, 601, 701, 601},     // no rows given: one row
      {101, 700, 600, 0, 601, 701, 601},    // no columns given: one column
  };
  for (const CellCase& c : cases) {
    Canvas canvas(c.width, c.height);
    SetupChartCell(canvas, c.code);
    EXPECT_EQ(ChartLayout.CellLeft, c.cellLeft) << c.code;
    EXPECT_EQ(ChartLayout.CellBottom, c.cellBottom) << c.code;
    EXPECT_EQ(ChartLayout.CellWidth, c.cellWidth) << c.code;
    EXPECT_EQ(ChartLayout.CellHeight, c.cellHeight) << c.code;
    // The margins stay the same in a cell of any size: 60 + 30 across and 36 + 15 down.
    EXPECT_EQ(ChartLayout.PlotWidth, c.cellWidth - 90) << c.code;
    EXPECT_EQ(ChartLayout.PlotHeight, c.cellHeight - 51) << c.code;
  }
}

TEST(ClearPlotArea, FillsOnlyTheCellAndLeavesTheBrushBlack) {
  Canvas canvas(801, 601);
  canvas.SetBrushColor(Qt::white);
  // White everywhere first, so that a pixel the clearing touched can be told from one it left
  // alone.
  canvas.FillRect(0, 0, 801, 601);
  SetupChartCell(canvas, 224);
  ClearPlotArea(canvas);
  const QImage& image = canvas.Bitmap();
  EXPECT_EQ(image.pixel(400, 300), White);  // bottom-right cell starts at (401, 301)
  EXPECT_EQ(image.pixel(401, 300), White);
  EXPECT_EQ(image.pixel(400, 301), White);
  EXPECT_EQ(image.pixel(401, 301), Black);
  EXPECT_EQ(image.pixel(800, 600), Black);
  EXPECT_EQ(canvas.BrushColor(), QColor(0, 0, 0));
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
}

// The spacing of every whole-numbered range an hour and more of samples can give.
TEST(XTickSpacing, QuarterUnitBelowFourUnits) {
  struct Band {
    int from, to;
    double spacing;
  };
  // The spacing is the range's power of ten, or a quarter of it while the leading digit is below
  // 4: 39 gives 10 / 4 = 2.5, and 40 gives 10.
  const Band bands[] = {{1, 3, 0.25},      {4, 9, 1},          {10, 39, 2.5},
                        {40, 99, 10},      {100, 399, 25},     {400, 999, 100},
                        {1000, 3999, 250}, {4000, 9999, 1000}, {10000, 10800, 2500}};
  for (const Band& band : bands)
    for (int range = band.from; range <= band.to; ++range)
      ASSERT_EQ(XTickSpacing(range), band.spacing) << "range " << range;
}

struct XAxisCase {
  double max;
  std::vector<double> ticks;
  std::vector<std::string> labels;  // not counting the right end's own label
};

TEST(XAxisMarks, TicksAndLabelsFromZero) {
  // Labels are rounded to whole numbers, halves upwards, so 2.5 reads "3" and neighbours may
  // repeat. Zero has a tick but no label, and a mark on the right end leaves the label to the
  // end's own. In 0 to 10800 the tick at 10000 has no label either, only 800 short of the end,
  // while 15 of 17 keeps its label.
  const XAxisCase cases[] = {
      {17, {0, 2.5, 5, 7.5, 10, 12.5, 15}, {"3", "5", "8", "10", "13", "15"}},
      {1, {0, 0.25, 0.5, 0.75, 1}, {"0", "1", "1"}},
      {60, {0, 10, 20, 30, 40, 50, 60}, {"10", "20", "30", "40", "50"}},
      {100, {0, 25, 50, 75, 100}, {"25", "50", "75"}},
      {400, {0, 100, 200, 300, 400}, {"100", "200", "300"}},
      {10800, {0, 2500, 5000, 7500, 10000}, {"2500", "5000", "7500"}},
      {2, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}, {"0", "1", "1", "1", "1", "2", "2"}},
  };
  for (const XAxisCase& c : cases) {
    std::vector<double> ticks;
    std::vector<std::string> labels;
    const std::vector<AxisMark> marks = XAxisMarks(0, c.max, 611);
    // Tick and Label are separate flags, and the last mark may have neither, so the two lists are
    // gathered apart.
    for (const AxisMark& mark : marks) {
      if (mark.Tick) ticks.push_back(mark.Value);
      if (mark.Label) labels.push_back(FormatFixed(mark.Value, 0));
    }
    EXPECT_EQ(ticks, c.ticks) << "0 to " << c.max;
    EXPECT_EQ(labels, c.labels) << "0 to " << c.max;
    EXPECT_GE(marks.back().Value, c.max) << "the loop ends at the first mark at or past the end";
  }
}

std::vector<int32_t> Offsets(const std::vector<AxisMark>& marks) {
  std::vector<int32_t> offsets;
  for (const AxisMark& mark : marks) offsets.push_back(mark.Offset);
  return offsets;
}

// An offset is the value's share of the range times the axis length: 2500 of 10800 over 611 pixels
// is 141.4, so 141.
TEST(XAxisMarks, PixelOffsetsRoundToNearestTiesToEven) {
  // 12500, the first mark past the end, lies beyond the axis.
  EXPECT_EQ(Offsets(XAxisMarks(0, 10800, 611)), (std::vector<int32_t>{0, 141, 283, 424, 566, 707}));
  // 0.5 and 1.5 pixels: ties go to the even pixel.
  EXPECT_EQ(Offsets(XAxisMarks(0, 4, 2)), (std::vector<int32_t>{0, 0, 1, 2, 2}));
  // Beyond the end: 17.5 lies at 629 of 611 pixels, no tick.
  const std::vector<AxisMark> marks = XAxisMarks(0, 17, 611);
  EXPECT_EQ(marks.back().Value, 17.5);
  EXPECT_EQ(marks.back().Offset, 629);
  EXPECT_FALSE(marks.back().Tick);
}

TEST(XAxisMarks, OffsetMinimumSnapsToWholeSpacings) {
  // From 3 to 17 (spacing 2.5): the first mark is 2.5, left of the axis and without a tick.
  const std::vector<AxisMark> marks = XAxisMarks(3, 17, 140);
  // The marks are indexed below, so an empty list has to end the test here.
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].Value, 2.5);
  EXPECT_FALSE(marks[0].Tick);
  // (2.5 - 3) * 140 / 14 = -5: offsets count from the axis minimum, not from the first mark.
  EXPECT_EQ(marks[0].Offset, -5);
  EXPECT_EQ(marks[1].Value, 5);
  EXPECT_TRUE(marks[1].Label);
}

// An empty, reversed, infinite or undefined range gives an empty list, so a caller must not take a
// first or last mark for granted.
TEST(XAxisMarks, NoMarksWithoutARange) {
  EXPECT_TRUE(XAxisMarks(0, 0, 611).empty());
  EXPECT_TRUE(XAxisMarks(5, 1, 611).empty());
  EXPECT_TRUE(XAxisMarks(0, std::numeric_limits<double>::infinity(), 611).empty());
  EXPECT_TRUE(XAxisMarks(0, std::numeric_limits<double>::quiet_NaN(), 611).empty());
}

// The two ends are neighbouring doubles. A spacing below half the gap between them is lost when
// added to 1e300, so a loop waiting only for the value to pass the end would run forever. The test
// asks for an end within 64 marks, not for particular ones.
TEST(XAxisMarks, EndsTooCloseToAddASpacingStillEnd) {
  const double min = 1e300;
  const std::vector<AxisMark> marks = XAxisMarks(min, std::nextafter(min, 2e300), 611);
  EXPECT_LE(marks.size(), 64u);
}

// Formats every mark whatever its Label flag, so the comparisons also fix how many marks there
// are.
std::vector<std::string> LabelTexts(const std::vector<AxisMark>& marks, int decimals) {
  std::vector<std::string> texts;
  for (const AxisMark& mark : marks) texts.push_back(FormatFixed(mark.Value, decimals));
  return texts;
}

TEST(YAxisMarks, TenLabelsFromTheFirstDivisionToTheTop) {
  EXPECT_EQ(LabelTexts(YAxisMarks(0, 3000, 550), 0),
            (std::vector<std::string>{"300", "600", "900", "1200", "1500", "1800", "2100", "2400", "2700",
                                      "3000"}));
  EXPECT_EQ(LabelTexts(YAxisMarks(0, 500, 550), 0),
            (std::vector<std::string>{"50", "100", "150", "200", "250", "300", "350", "400", "450", "500"}));
  EXPECT_EQ(LabelTexts(YAxisMarks(0, 5000, 550), 0),
            (std::vector<std::string>{"500", "1000", "1500", "2000", "2500", "3000", "3500", "4000", "4500",
                                      "5000"}));
  EXPECT_EQ(LabelTexts(YAxisMarks(0, 1, 550), 1),
            (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));
  // The divisions are half a unit here, so 100.5 and 101 both read "101"; repeated labels are
  // expected.
  EXPECT_EQ(LabelTexts(YAxisMarks(100, 105, 550), 0),
            (std::vector<std::string>{"101", "101", "102", "102", "103", "103", "104", "104", "105", "105"}));
}

TEST(YAxisMarks, OffsetsDivideBeforeMultiplyingAndTieToEven) {
  EXPECT_EQ(Offsets(YAxisMarks(0, 3000, 550)),
            (std::vector<int32_t>{55, 110, 165, 220, 275, 330, 385, 440, 495, 550}));
  // Half a pixel per division: 0.5, 1.5, 2.5, 3.5 and 4.5 go to 0, 2, 2, 4 and 4, which makes the
  // steps uneven.
  EXPECT_EQ(Offsets(YAxisMarks(0, 3000, 5)), (std::vector<int32_t>{0, 1, 2, 2, 2, 3, 4, 4, 4, 5}));
}

// A label's cell: the white pixels of its text lie inside it.
struct Box {
  int left, top, width, height;
  // Glyphs may reach one pixel past the measured width on either side, but not above or below:
  // left 10 and width 5 accept x from 9 to 15.
  bool Contains(int x, int y) const {
    return x >= left - 1 && x <= left + width && y >= top && y < top + height;
  }
};

// Every white pixel of the band lies in a label box, and every box holds some white pixels.
void ExpectLabelsInBoxes(const QImage& image, const QRect& band, const std::vector<Box>& boxes) {
  std::vector<int> inked(boxes.size(), 0);
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) {
      // Anything not pure black counts as ink, so the grey edges of smoothed text are checked too.
      if (image.pixel(x, y) == Black) continue;
      bool inside = false;
      for (std::size_t b = 0; b < boxes.size(); ++b)
        if (boxes[b].Contains(x, y)) {
          inside = true;
          ++inked[b];
        }
      EXPECT_TRUE(inside) << "stray ink at " << x << "," << y;
    }
  for (std::size_t b = 0; b < boxes.size(); ++b)
    EXPECT_GT(inked[b], 0) << "label box at " << boxes[b].left << "," << boxes[b].top;
}

// Gives each test a fresh black canvas laid out as a single cell, with a white pen two pixels
// wide.
class DrawnAxes : public testing::Test {
 protected:
  void SetUp() override {
    canvas_.SetPenColor(QColor(255, 255, 255));
    canvas_.SetPenWidth(2);
    // The layout comes before the clearing, which fills the cell it describes; it also sets the
    // font that LabelBox measures with.
    SetupChartCell(canvas_, 111);
    ClearPlotArea(canvas_);
  }
  Box LabelBox(const QString& text, int centreX, int top) const {
    const int w = canvas_.TextWidth(text);
    return {centreX - w / 2, top, w, canvas_.TextHeight(text)};
  }
  Canvas canvas_{700, 600};
};

TEST_F(DrawnAxes, XLabelsSitCentredUnderTheirTicks) {
  DrawXAxis(canvas_, 0, 17);
  const int ox = 60, oy = 565;
  const QImage& image = canvas_.Bitmap();
  for (int x = ox; x <= ox + 611; ++x) ASSERT_EQ(image.pixel(x, oy), White) << x;
  // The right end's label is not among the marks, so its box is added by hand.
  std::vector<Box> boxes{LabelBox("17", ox + 611, oy + 3)};
  const char* texts[] = {"3", "5", "8", "10", "13", "15"};
  for (int i = 1; i <= 6; ++i) {
    // Rounds as the axis does: the first tick is at 2.5 * 611 / 17 = 89.85, so 90 pixels right of
    // the origin.
    const int x = ox + static_cast<int>(std::nearbyint(2.5 * i * 611 / 17));
    boxes.push_back(LabelBox(texts[i - 1], x, oy + 3));
    EXPECT_EQ(image.pixel(x, oy + 2), White) << "tick at " << x;
  }
  // LabelWidth is overwritten by each label measured, so this also shows that the end's "17" is
  // not measured last.
  EXPECT_EQ(ChartLayout.LabelWidth, canvas_.TextWidth("15")) << "the label measured last";
  // Below the ticks' reach, only label ink.
  ExpectLabelsInBoxes(image, QRect(0, oy + 5, 700, 600 - oy - 5), boxes);
}

TEST_F(DrawnAxes, YLabelsEndFourPixelsLeftOfTheAxis) {
  DrawYAxis(canvas_, 0, 3000);
  const int ox = 60, oy = 565;
  const QImage& image = canvas_.Bitmap();
  for (int y = 15; y <= oy; ++y) ASSERT_EQ(image.pixel(ox, y), White) << y;
  std::vector<Box> boxes;
  for (int i = 1; i <= 10; ++i) {
    // A tenth of the 550 pixel plot is 55, and y grows downwards, so higher values lie at smaller
    // y.
    const int y = oy - 55 * i;
    EXPECT_EQ(image.pixel(ox - 2, y), White) << "tick at " << y;
    const QString text = QString::number(300 * i);
    const int w = canvas_.TextWidth(text), h = canvas_.TextHeight(text);
    // The box's right edge is four pixels left of the axis, so labels of different lengths line up
    // there, each centred on its tick.
    boxes.push_back({ox - 4 - w, y - h / 2, w, h});
  }
  EXPECT_EQ(image.pixel(ox - 2, oy - 30), Black) << "no tick between divisions";
  ExpectLabelsInBoxes(image, QRect(0, 0, ox - 4, 600), boxes);
}

TEST_F(DrawnAxes, XAxisWithoutARangeIsOnlyALine) {
  DrawXAxis(canvas_, 3, 3);
  const QImage& image = canvas_.Bitmap();
  EXPECT_EQ(image.pixel(300, 565), White);
  // Labels would start at 565 + 3 = 568, so black rows from there down show that even the end's
  // label is left out.
  for (int y = 568; y < 600; ++y)
    for (int x = 0; x < 700; ++x) ASSERT_EQ(image.pixel(x, y), Black) << x << "," << y;
}

// Each operation serves the waiting window messages once before it returns.
TEST(ChartOperations, EndByServingMessages) {
  Canvas canvas(300, 200);
  const std::vector<std::pair<const char*, std::function<void()>>> operations{
      {"SetupChartCell", [&] { SetupChartCell(canvas, 111); }},
      {"ClearPlotArea", [&] { ClearPlotArea(canvas); }},
      {"DrawXAxis", [&] { DrawXAxis(canvas, 0, 10); }},
      {"DrawYAxis", [&] { DrawYAxis(canvas, 0, 500); }},
  };
  for (const auto& [name, operation] : operations) {
    bool served = false;
    // A queued call runs only when this thread's event loop processes events, so the flag can be
    // set by the time the operation returns only if the operation did that itself. The application
    // object must exist for this.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { served = true; }, Qt::QueuedConnection);
    operation();
    EXPECT_TRUE(served) << name;
  }
}

TEST(PixelOf, RoundsTiesToEvenAndStaysDefined) {
  EXPECT_EQ(PixelOf(0.5), 0);
  EXPECT_EQ(PixelOf(1.5), 2);
  EXPECT_EQ(PixelOf(-2.5), -2);
  EXPECT_EQ(PixelOf(2.4999), 2);
  EXPECT_EQ(PixelOf(std::numeric_limits<double>::quiet_NaN()), 0);
  // Values too large for the pixel type stop at 2^30 either way, and NaN becomes 0, since
  // converting them directly to an integer would be undefined.
  EXPECT_EQ(PixelOf(std::numeric_limits<double>::infinity()), 1 << 30);
  EXPECT_EQ(PixelOf(-1e300), -(1 << 30));
}

}  // namespace
}  // namespace protarion

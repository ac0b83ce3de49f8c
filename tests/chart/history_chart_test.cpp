// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_chart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "chart_axes.h"
#include "glyph_sprites.h"
#include "history.h"
#include "particle_store.h"

namespace protarion {
namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Yellow = qRgb(255, 255, 0);

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// A 700 x 600 chart image (origin (60, 565), plot 611 x 550) right after a start.
class HistoryChart : public testing::Test {
 protected:
  void SetUp() override {
    ResetHistory();
    H.Count = 3000;
    He4.Count = 150;
  }
  void TearDown() override {
    ResetHistory();
    H.Count = 0;
    He4.Count = 0;
  }
  QRgb Pixel(int x, int y) const { return chart_.Bitmap().pixel(x, y); }
  Canvas chart_{700, 600};
};

TEST_F(HistoryChart, FirstTickRecordsOneSampleAndDrawsNoCurve) {
  HistoryTick(chart_, 3000);
  EXPECT_EQ(HistoryCount, 1);
  EXPECT_EQ(HistoryH[1], 3000);
  EXPECT_EQ(HistoryHe4[1], 150);
  EXPECT_EQ(HistoryH[0], 0);
  EXPECT_EQ(ChartRange.XMin, 0.0f);
  EXPECT_EQ(ChartRange.XMax, 1.0f);
  EXPECT_EQ(ChartRange.YMin, 0.0f);
  EXPECT_EQ(ChartRange.YMax, 3000.0f);
  EXPECT_EQ(YDecimals, 0);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Red), 0);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Yellow), 0);
  // The frame is there: both axes and the top y tick.
  EXPECT_EQ(Pixel(300, 565), qRgb(255, 255, 255));
  EXPECT_EQ(Pixel(60, 300), qRgb(255, 255, 255));
  EXPECT_EQ(Pixel(58, 15), qRgb(255, 255, 255));
}

TEST_F(HistoryChart, SecondTickDrawsOneLinePerCurveHalfwayToTheEnd) {
  HistoryTick(chart_, 3000);
  H.Count = 2000;
  He4.Count = 160;
  HistoryTick(chart_, 3000);
  EXPECT_EQ(ChartRange.XMax, 2.0f);
  // H from (60 + 306, 565 - 550) to (671, 565 - 367): 305.5 pixels round to the even 306.
  EXPECT_EQ(Pixel(366, 15), Red);
  EXPECT_EQ(Pixel(671, 198), Red);
  EXPECT_EQ(Pixel(518, 106), Red);
  // He4 from (366, 565 - 28) to (671, 565 - 29): 27.5 rounds to 28.
  EXPECT_EQ(Pixel(366, 537), Yellow);
  EXPECT_EQ(Pixel(671, 536), Yellow);
  EXPECT_EQ(Pixel(518, 537), Yellow);
  // Nothing coloured left of the first sample or right of the newest.
  for (int y = 0; y < 600; ++y) {
    for (int x : {0, 300, 362, 675, 699}) {
      EXPECT_NE(Pixel(x, y), Red) << x << "," << y;
      EXPECT_NE(Pixel(x, y), Yellow) << x << "," << y;
    }
  }
}

// Switching the palette, even between two ticks, recolours both curves at the next redraw.
TEST_F(HistoryChart, CurvesTakeTheActivePalettesColours) {
  const auto rgb = [](Species s) {
    const Rgb c = ColoursOf(SpeciesPalette::ColourBlindSafe, s).curve;
    return qRgb(c.red, c.green, c.blue);
  };
  HistoryTick(chart_, 3000);
  H.Count = 2000;
  He4.Count = 160;
  SetSpeciesPalette(SpeciesPalette::ColourBlindSafe);
  HistoryTick(chart_, 3000);
  EXPECT_EQ(Pixel(518, 106), rgb(Species::H));
  EXPECT_EQ(Pixel(518, 537), rgb(Species::He4));
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Red), 0);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Yellow), 0);

  SetSpeciesPalette(SpeciesPalette::Standard);
  DrawHistoryChart(chart_, 3000);
  EXPECT_EQ(Pixel(518, 106), Red);
  EXPECT_EQ(Pixel(518, 537), Yellow);
}

TEST_F(HistoryChart, HeliumIsDrawnOverHydrogen) {
  H.Count = 150;  // both curves on the same points
  HistoryTick(chart_, 3000);
  HistoryTick(chart_, 3000);
  EXPECT_GT(CountPixels(chart_.Bitmap(), Yellow), 300);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Red), 0);
}

TEST_F(HistoryChart, FrozenCountsRunFlatAndTheNewestSampleStaysAtTheRightEnd) {
  for (int tick = 0; tick < 5; ++tick) HistoryTick(chart_, 3000);  // paused or after the run
  EXPECT_EQ(ChartRange.XMax, 5.0f);
  // Samples 1 and 5 at 1/5 and 5/5 of the plot width, the H curve level at the top.
  for (int x = 60 + 122 + 2; x <= 671 - 2; x += 40) EXPECT_EQ(Pixel(x, 15), Red) << x;
  EXPECT_EQ(Pixel(60 + 122 - 4, 15), qRgb(0, 0, 0));
}

TEST_F(HistoryChart, NewStartBeginsTheAxisAgain) {
  for (int tick = 0; tick < 3; ++tick) HistoryTick(chart_, 3000);
  ResetHistory();
  HistoryTick(chart_, 3000);
  EXPECT_EQ(ChartRange.XMax, 1.0f);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Red), 0);
}

TEST_F(HistoryChart, SliderRescalesTheYAxisAndLetsCountsRunAbove) {
  HistoryTick(chart_, 3000);
  HistoryTick(chart_, 500);  // 3000 H on a 500 axis: six plot heights up, off the image
  EXPECT_EQ(ChartRange.YMax, 500.0f);
  EXPECT_EQ(Pixel(671, 15), qRgb(0, 0, 0));
  EXPECT_EQ(Pixel(671, 565 - 165), Yellow);  // 150 of 500
}

TEST_F(HistoryChart, HistoryEmptiedWhileTheTickServesMessagesDrawsNoCurve) {
  HistoryTick(chart_, 3000);
  // A start pressed inside the tick's message serving empties the history before the curves.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { ResetHistory(); }, Qt::QueuedConnection);
  HistoryTick(chart_, 3000);
  EXPECT_EQ(HistoryCount, 0);
  EXPECT_EQ(CountPixels(chart_.Bitmap(), Red), 0);
}

TEST_F(HistoryChart, SamplingGoesOnPastThreeHours) {
  for (int second = 0; second < 10800; ++second) RecordSample();
  He4.Count = 400;
  for (int tick = 0; tick < 3; ++tick) HistoryTick(chart_, 3000);
  EXPECT_EQ(HistoryCount, 10803);
  EXPECT_EQ(ChartRange.XMax, 10803.0f);
  // Whatever the history still holds is drawn; nothing is read beyond it.
  EXPECT_EQ(Pixel(400, 15), Red);
  EXPECT_EQ(Pixel(400, 565 - 28), Yellow);
}

TEST(DrawHistoryChart, WithoutSamplesOrRangeDrawsOnlyTheFrame) {
  ResetHistory();
  Canvas chart(300, 200);
  DrawHistoryChart(chart, 0);
  EXPECT_EQ(ChartRange.XMax, 0.0f);
  EXPECT_EQ(CountPixels(chart.Bitmap(), Red), 0);
  EXPECT_EQ(chart.Bitmap().pixel(100, 165), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace protarion

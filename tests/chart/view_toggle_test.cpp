// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_toggle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

namespace protarion {
namespace {

// Checks ToggleChartView, whose only memory of the current view is the graph button's caption.
// "&Graph" switches to the chart and becomes "&Atome"; any other caption returns to "&Graph". In
// both directions the start button ends up disabled and the chart is wiped black.
class ViewToggle : public testing::Test {
 protected:
  void SetUp() override {
    graph_->setText("&Graph");
    // Red, so that a black chart afterwards can only come from the toggle.
    chart_.SetBrushColor(Qt::red);
    chart_.FillRect(0, 0, chart_.Width(), chart_.Height());
  }
  bool ChartIsBlack() const {
    const QImage& image = chart_.Bitmap();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(0, 0, 0)) return false;
    return true;
  }
  QWidget window_;
  // The window owns both buttons and deletes them, so it has to be declared before them.
  QPushButton* graph_ = new QPushButton(&window_);
  QPushButton* start_ = new QPushButton("H &Brennen", &window_);
  Canvas chart_{120, 80};
};

TEST_F(ViewToggle, PressedTwiceGoesToTheChartAndBack) {
  ToggleChartView(graph_, start_, chart_);
  EXPECT_EQ(graph_->text(), "&Atome");
  EXPECT_FALSE(start_->isEnabled());
  EXPECT_TRUE(ChartIsBlack());

  chart_.SetBrushColor(Qt::red);
  chart_.FillRect(0, 0, chart_.Width(), chart_.Height());
  ToggleChartView(graph_, start_, chart_);
  EXPECT_EQ(graph_->text(), "&Graph");
  EXPECT_FALSE(start_->isEnabled()) << "nothing enables the start button again";
  EXPECT_TRUE(ChartIsBlack());
  EXPECT_EQ(chart_.GetBrushStyle(), BrushStyle::Solid);
}

TEST_F(ViewToggle, OnlyTheExactAtomCaptionSwitchesToTheChart) {
  // The match is exact: case, the ampersand and a trailing space all count.
  const char* others[] = {"&graph", "Graph", "&Atome", "", "&Graph "};
  for (const char* caption : others) {
    graph_->setText(caption);
    ToggleChartView(graph_, start_, chart_);
    EXPECT_EQ(graph_->text(), "&Graph") << "from \"" << caption << "\"";
  }
}

TEST_F(ViewToggle, ServesMessagesAfterTheCaptionChanged) {
  QString seen;
  // Runs only once the toggle processes events, so it records the caption at that moment.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { seen = graph_->text(); }, Qt::QueuedConnection);
  ToggleChartView(graph_, start_, chart_);
  EXPECT_EQ(seen, "&Atome");
}

}  // namespace
}  // namespace protarion

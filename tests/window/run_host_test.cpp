// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the start sequence and the frame loop use of the window.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <array>

#include "form_fixture.h"

namespace protarion {
namespace {

TEST_F(FormTest, RunHostReachesTheControls) {
  ShowAt(1024, 807);
  form->activateWindow();
  RunHost& host = *form;

  host.FocusExitButton();
  EXPECT_EQ(form->focusWidget(), form->Button_Exit);
  host.EnableGraphButton();
  EXPECT_TRUE(form->Button_Graph->isEnabled());
  form->ScrollBar_n->setValue(2873);
  EXPECT_EQ(host.SliderPosition(), 2873);

  host.SetGaugeMaxima(2873);
  for (QProgressBar* gauge :
       {form->ProgressBar_H, form->ProgressBar_D, form->ProgressBar_He3, form->ProgressBar_He}) {
    EXPECT_EQ(gauge->maximum(), 2873);
  }
  host.ShowCounts(2400, 17, 3, 150);
  EXPECT_EQ(form->ProgressBar_H->value(), 2400);
  EXPECT_EQ(form->ProgressBar_D->value(), 17);
  EXPECT_EQ(form->ProgressBar_He3->value(), 3);
  EXPECT_EQ(form->ProgressBar_He->value(), 150);
  EXPECT_EQ(form->Label_H->text(), "2400");
  EXPECT_EQ(form->Label_D->text(), "17");
  EXPECT_EQ(form->Label_He3->text(), "3");
  EXPECT_EQ(form->Label_He->text(), "150");

  // More H than the gauge's maximum shows a full gauge, not the previous count.
  host.ShowCounts(2875, 0, 0, 150);
  EXPECT_EQ(form->ProgressBar_H->value(), 2873);
  EXPECT_EQ(form->Label_H->text(), "2875");
  EXPECT_EQ(form->ProgressBar_D->value(), 0);
  EXPECT_EQ(form->Label_D->text(), "0");
}

// A start while paused makes no frame, so the gauges and labels go on showing the paused run's
// counts under the new maxima: full where a count lies above its maximum.
TEST_F(FormTest, StartWhilePausedLeavesGaugesAndLabelsAsTheyWere) {
  ShowAt(400, 300);
  form->SetGaugeMaxima(3000);
  form->ShowCounts(2500, 40, 10, 200);
  Paused = true;
  struct Start {
    int slider;
    std::array<int, 4> shown;
  };
  for (const Start& s : {Start{500, {500, 40, 10, 200}}, Start{150 + 500, {650, 40, 10, 200}},
                         Start{3000, {2500, 40, 10, 200}}}) {
    SCOPED_TRACE(s.slider);
    form->ScrollBar_n->setValue(s.slider);
    QTimer::singleShot(0, [] { StopRequested = true; });  // ends the paused run at its first pass
    form->Button_H_Brennen->click();
    const std::array<QProgressBar*, 4> gauges{form->ProgressBar_H, form->ProgressBar_D, form->ProgressBar_He3,
                                              form->ProgressBar_He};
    const std::array<QLabel*, 4> labels{form->Label_H, form->Label_D, form->Label_He3, form->Label_He};
    const std::array<const char*, 4> texts{"2500", "40", "10", "200"};
    for (size_t i = 0; i < gauges.size(); ++i) {
      EXPECT_EQ(gauges[i]->maximum(), s.slider);
      EXPECT_EQ(gauges[i]->value(), s.shown[i]) << i;
      EXPECT_EQ(labels[i]->text(), texts[i]);
    }
  }
}

// Pixels of a gauge's fill, which is blue; the groove and the frame are white and grey.
int FillPixels(QProgressBar* gauge) {
  const QImage image = gauge->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.blue() > c.red() + 40;
    }
  }
  return count;
}

TEST_F(FormTest, AnEmptyGaugeShowsNoFill) {
  ShowAt(1024, 807);
  form->SetGaugeMaxima(3000);
  form->ShowCounts(0, 1500, 0, 0);
  EXPECT_EQ(FillPixels(form->ProgressBar_H), 0);
  EXPECT_GT(FillPixels(form->ProgressBar_D), 0);
}

TEST_F(FormTest, AtomViewOnlyWhileTheToggleReadsExactlyGraph) {
  const std::pair<const char*, bool> captions[] = {
      {"&Graph", true}, {"&Atome", false}, {"Graph", false}, {"&graph", false}, {"", false}};
  for (const auto& [caption, atomView] : captions) {
    form->Button_Graph->setText(QString::fromUtf8(caption));
    EXPECT_EQ(form->AtomViewSelected(), atomView) << caption;
  }
}

TEST_F(FormTest, SamplingTimerStartsOnceAndKeepsItsPhase) {
  RunHost& host = *form;
  host.StartSamplingTimer();
  ASSERT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 1000);
  QThread::msleep(300);
  // A later start must not restart the timer: less than a second is left until its next tick.
  host.StartSamplingTimer();
  EXPECT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 1000);
  EXPECT_LT(form->Timer1->remainingTime(), 900);

  // A timer running at any other interval is set to 1000.
  form->Timer1->start(250);
  host.StartSamplingTimer();
  EXPECT_EQ(form->Timer1->interval(), 1000);
  EXPECT_GT(form->Timer1->remainingTime(), 900);
}

}  // namespace
}  // namespace protarion

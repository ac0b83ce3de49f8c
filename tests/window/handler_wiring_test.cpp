// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers that hand over to the version, chart and animation parts, seen from the window.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QElapsedTimer>
#include <functional>
#include <utility>

#include "form_fixture.h"
#include "history.h"
#include "image_control.h"

namespace protarion {
namespace {

// This test program carries the same embedded version information as the program itself.
TEST_F(FormTest, ActivationPutsTheFileVersionIntoTheTitle) {
  EXPECT_EQ(form->windowTitle(), "Protarion");
  form->FormActivate();
  EXPECT_EQ(form->windowTitle(), "Protarion 1.5.0.0");
  EXPECT_EQ(form->StringGrid_VersionsInfo->item(12, 1)->text(), "Application");
}

TEST_F(FormTest, VersionItemPlacesFillsAndOkHidesTheAboutPanel) {
  ShowAt(1024, 807);
  const QSize outer = form->frameGeometry().size();
  form->Version1Click();
  EXPECT_TRUE(form->Panel_About->isVisible());
  EXPECT_EQ(form->Panel_About->pos(), QPoint((outer.width() - 345) / 2, (outer.height() - 473) / 2));
  EXPECT_EQ(form->Label_Protarion->text(), "Protarion 1.5.0.0");
  EXPECT_EQ(form->StringGrid_VersionsInfo->item(2, 1)->text(), "Protarion");

  form->Button_About_OKClick();
  EXPECT_FALSE(form->Panel_About->isVisible());

  form->resize(700, 400);
  QApplication::processEvents();
  form->StringGrid_VersionsInfo->item(3, 1)->setText(QString());
  form->Version1Click();
  const QSize smaller = form->frameGeometry().size();
  EXPECT_TRUE(form->Panel_About->isVisible());
  EXPECT_EQ(form->Panel_About->pos(), QPoint((smaller.width() - 345) / 2, (smaller.height() - 473) / 2));
  EXPECT_EQ(form->StringGrid_VersionsInfo->item(3, 1)->text(), "1.5.0.0");
}

TEST_F(FormTest, TimerTickSamplesAndDrawsTheChart) {
  ShowAt(1024, 807);
  ResetHistory();
  form->Timer1Timer();
  EXPECT_EQ(HistoryCount, 1);
  // The chart's white axes now stand on the black cell.
  const QImage& chart = form->Image_Verlauf->GetCanvas().Bitmap();
  EXPECT_EQ(chart.pixelColor(2, 2), QColor(Qt::black));
  const int axisY = chart.height() + 1 - 36;
  EXPECT_EQ(chart.pixelColor(100, axisY), QColor(Qt::white));
}

// Runs a function for every event it receives.
class OnEvent : public QObject {
 public:
  explicit OnEvent(std::function<void()> call) : call_(std::move(call)) {}
  bool event(QEvent*) override {
    call_();
    return true;
  }

 private:
  std::function<void()> call_;
};

// Runs a function at the first timer event of the object it watches, before the object sees it.
class OnFirstTimerEvent : public QObject {
 public:
  explicit OnFirstTimerEvent(std::function<void()> call) : call_(std::move(call)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer && call_) std::exchange(call_, nullptr)();
    return false;
  }

 private:
  std::function<void()> call_;
};

// The tick serves messages while it draws, so a start click waiting there runs its whole run
// inside the tick. The timer must go on ticking during that run, one sample a tick.
TEST_F(FormTest, ARunStartedInsideATickKeepsGettingSamples) {
  ShowAt(300, 250);
  form->ScrollBar_n->setValue(500);
  bool started = false;
  OnEvent start([&] {
    started = true;
    form->Button_H_Brennen->click();
  });
  // Queued when the timer's first tick falls due, behind every other waiting message: the click
  // waits until the tick itself serves messages.
  OnFirstTimerEvent queueStart(
      [&start] { QCoreApplication::postEvent(&start, new QEvent(QEvent::User), Qt::LowEventPriority); });
  form->Timer1->installEventFilter(&queueStart);
  QElapsedTimer clock;
  clock.start();
  // Ends the run at its second sample, or after 15 s on a very busy machine.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if ((started && HistoryCount >= 2) || clock.elapsed() > 15000) StopRequested = true;
  });
  watch.start(20);
  form->StartSamplingTimer();
  while (!(started && StopRequested) && clock.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  EXPECT_TRUE(started);
  EXPECT_GE(HistoryCount, 2);
}

TEST_F(FormTest, GraphButtonTogglesTheViewAndDisablesTheStart) {
  form->Button_Graph->setEnabled(true);
  form->Button_GraphClick();
  EXPECT_EQ(form->Button_Graph->text(), "&Atome");
  EXPECT_FALSE(form->AtomViewSelected());
  EXPECT_FALSE(form->Button_H_Brennen->isEnabled());
  form->Button_GraphClick();
  EXPECT_EQ(form->Button_Graph->text(), "&Graph");
  EXPECT_TRUE(form->AtomViewSelected());
  EXPECT_FALSE(form->Button_H_Brennen->isEnabled());
}

}  // namespace
}  // namespace protarion

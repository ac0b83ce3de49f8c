// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers that hand over to the version, chart and animation parts, seen from the window.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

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

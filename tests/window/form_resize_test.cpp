// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layout after resizes, down to sizes far below the window's minimum.
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "form_fixture.h"
#include "image_control.h"
#include "main_layout.h"
#include "particle_store.h"

namespace protarion {
namespace {

TEST_F(FormTest, FirstShowFillsThePictureAreaWithBlackAtomImagesOverARedChart) {
  ShowAt(1024, 807);
  ExpectLaidOutForItsSize(*form);
  const MainLayout layout = ComputeMainLayout(1024, 807 - form->MainMenu1->height());
  EXPECT_EQ(layout.world.width(), 824);  // 1024 - 200
  // The atom images' gained area takes their black; the chart's takes its red.
  const QImage& atoms = AtomImages[1]->GetCanvas().Bitmap();
  EXPECT_EQ(atoms.pixelColor(atoms.width() - 1, atoms.height() - 1), QColor(Qt::black));
  const QImage& chart = form->Image_Verlauf->GetCanvas().Bitmap();
  EXPECT_EQ(chart.pixelColor(chart.width() - 1, chart.height() - 1), QColor(Qt::red));
  EXPECT_EQ(form->Label_n->text(), "H Atome: 3000");
}

TEST_F(FormTest, ShowingMaximisedLaysTheWindowOutForTheScreen) {
  form->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(form->frameGeometry().size(), form->screen()->availableGeometry().size());
  ExpectLaidOutForItsSize(*form);
}

TEST_F(FormTest, EveryResizeKeepsLayoutWorldAndBitmapsInStep) {
  ShowAt(1024, 807);
  const QSize sizes[] = {{640, 480}, {1500, 1100}, {351, 300}, {300, 200}, {151, 1000}};
  for (const QSize size : sizes) {
    form->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), size);
    ExpectLaidOutForItsSize(*form);
  }
}

TEST_F(FormTest, WindowNeverGetsSmallerThanTheMinimum) {
  ShowAt(1024, 807);
  // Also with the window system's own limit taken away first: FormResize restores both.
  const QSize sizes[] = {{149, 149}, {100, 600}, {600, 20}, {1, 1}, {0, 0}};
  for (const QSize size : sizes) {
    form->setMinimumSize(0, 0);
    form->resize(size);
    QApplication::processEvents();
    const QMargins frame = form->windowHandle()->frameMargins();
    const QSize outer = form->size().grownBy(frame);
    EXPECT_EQ(outer.width(), std::max(size.width() + frame.left() + frame.right(), MinimumOuterSize));
    EXPECT_EQ(outer.height(), std::max(size.height() + frame.top() + frame.bottom(), MinimumOuterSize));
    EXPECT_EQ(form->frameGeometry().size(), outer);
    EXPECT_GE(form->minimumWidth(), 1);
    ExpectLaidOutForItsSize(*form);
    EXPECT_GE(WorldWidth, 1);
    EXPECT_GE(WorldHeight, 1);
  }
}

// The layout's bounds are the window's outer size: back from maximised, frame and title bar
// included, the window is 1024 x 807.
TEST_F(FormTest, UnmaximisedTheOuterSizeIsTheLayoutBounds) {
  form->showMaximized();
  QApplication::processEvents();
  ASSERT_FALSE(form->windowHandle()->frameMargins().isNull()) << "no window frame to take into account";
  form->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form->frameGeometry().size(), QSize(1024, 807));
  EXPECT_EQ(form->size().grownBy(form->windowHandle()->frameMargins()), QSize(1024, 807));
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A freshly built main window with the shared run state as the program start leaves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <memory>

#include "atom_view.h"
#include "form_main.h"
#include "frame_pacing.h"
#include "image_control.h"
#include "main_layout.h"
#include "particle_store.h"
#include "run_state.h"
#include "termination.h"

namespace protarion {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StopRequested = false;
    Paused = false;
    DrawImageIndex = 0;
    TerminationRequested = false;
    Pacing = {};
    form = std::make_unique<TForm_Main>();
  }
  void TearDown() override {
    form.reset();
    QApplication::processEvents();
    Pacing = {};
  }

  // Shows the window at a given inner size and lets the resulting resizes run.
  void ShowAt(int width, int height) {
    form->show();
    form->resize(width, height);
    QApplication::processEvents();
  }

  std::unique_ptr<TForm_Main> form;
};

// Everything FormResize keeps in step with the client area below the menu bar.
inline void ExpectLaidOutForItsSize(const TForm_Main& form) {
  const int menuHeight = form.MainMenu1->height();
  EXPECT_EQ(form.MainMenu1->geometry(), QRect(0, 0, form.width(), menuHeight));
  const MainLayout expected = ComputeMainLayout(form.width(), form.height() - menuHeight);

  EXPECT_EQ(form.Panel_Bttm->geometry(), expected.bottomBar);
  EXPECT_EQ(form.Panel_Rght->geometry(), expected.rightColumn);
  EXPECT_EQ(form.Panel_Bild->geometry(), expected.picture);
  for (QProgressBar* gauge :
       {form.ProgressBar_H, form.ProgressBar_D, form.ProgressBar_He3, form.ProgressBar_He}) {
    EXPECT_EQ(gauge->y(), 8);
    EXPECT_EQ(gauge->height(), expected.gaugeHeight);
  }
  for (QLabel* count : {form.Label_H, form.Label_D, form.Label_He3, form.Label_He}) {
    EXPECT_EQ(count->y(), expected.countTop);
  }
  for (QLabel* caption :
       {form.Label_Wasserstoff, form.Label_Deuterium, form.Label_Helium3, form.Label_Helium}) {
    EXPECT_EQ(caption->y(), expected.captionTop);
  }
  EXPECT_EQ(form.Label_3->y(), expected.massNumberTop);

  EXPECT_EQ(WorldWidth, expected.world.width());
  EXPECT_EQ(WorldHeight, expected.world.height());
  EXPECT_EQ(form.AtomImageView->geometry(), expected.images);
  for (const ImageControl* image : {AtomImages[0], AtomImages[1], form.Image_Verlauf}) {
    EXPECT_EQ(image->geometry(), expected.images);
    EXPECT_EQ(image->GetCanvas().Bitmap().size(), expected.bitmap);
  }
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The view menu: the speed radio group with its window-wide keys, and the single frame.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "form_fixture.h"
#include "particle_store.h"
#include "run.h"

namespace protarion {
namespace {

TEST_F(FormTest, ViewMenuHoldsTheSpeedsThenTheSingleFrame) {
  const QList<QAction*> items = form->Ansicht1->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[0], form->Geschwindigkeit1->menuAction());
  EXPECT_EQ(items[1], form->Einzelbild1);

  const QList<QAction*> speeds = form->Geschwindigkeit1->actions().first(6);
  const QStringList captions{"&Viertel (¼)", "&Halb (½)",     "&Normal (1)",
                             "&Doppelt (2)", "V&ierfach (4)", "&Maximal"};
  for (int i = 0; i < speeds.size(); ++i) {
    EXPECT_EQ(speeds[i], form->SpeedItems[i]);
    EXPECT_EQ(speeds[i]->text(), captions[i]);
    EXPECT_TRUE(speeds[i]->isCheckable());
    EXPECT_TRUE(speeds[i]->actionGroup()->isExclusive());
    EXPECT_EQ(speeds[i]->isChecked(), i == 2) << "the normal speed is checked at start-up";
  }
  EXPECT_EQ(form->SpeedItems[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
  EXPECT_EQ(form->Einzelbild1->shortcut(), QKeySequence(QStringLiteral(".")));
  EXPECT_FALSE(form->Einzelbild1->isEnabled());
  // The faster and slower items follow the speeds; the window holds their keys too, so they work
  // whatever control has the focus.
  EXPECT_EQ(form->Geschwindigkeit1->actions().mid(7), (QList<QAction*>{form->Schneller1, form->Langsamer1}));
  EXPECT_TRUE(form->actions().contains(form->Schneller1));
  EXPECT_TRUE(form->actions().contains(form->Langsamer1));
  EXPECT_TRUE(form->Schneller1->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl++"))));
  EXPECT_EQ(form->Langsamer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
  for (QAction* key : {form->Schneller1, form->Langsamer1, form->SpeedItems[2], form->Einzelbild1}) {
    EXPECT_EQ(key->shortcutContext(), Qt::WindowShortcut);
  }
}

TEST_F(FormTest, SpeedItemsAndKeysSetThePacingAndTheCheckMark) {
  const auto expectSpeed = [this](Speed speed) {
    EXPECT_EQ(Pacing.speed, speed);
    EXPECT_TRUE(form->SpeedItems[static_cast<size_t>(speed)]->isChecked());
  };
  form->SpeedItems[0]->trigger();
  expectSpeed(Speed::Quarter);
  form->Langsamer1->trigger();  // already the slowest
  expectSpeed(Speed::Quarter);
  for (Speed speed : {Speed::Half, Speed::Normal, Speed::Double, Speed::Quadruple, Speed::Maximum}) {
    form->Schneller1->trigger();
    expectSpeed(speed);
  }
  form->Schneller1->trigger();  // already the fastest
  expectSpeed(Speed::Maximum);
  form->Langsamer1->trigger();
  expectSpeed(Speed::Quadruple);
  form->SpeedItems[2]->trigger();
  expectSpeed(Speed::Normal);
}

TEST_F(FormTest, APacingChosenBeforeTheWindowIsCheckedInTheMenu) {
  form.reset();
  Pacing = {.speed = Speed::Maximum};
  form = std::make_unique<TForm_Main>();
  EXPECT_TRUE(form->SpeedItems[5]->isChecked());
  EXPECT_FALSE(form->SpeedItems[2]->isChecked());
}

// The single-frame item is enabled while a run is paused, and each trigger adds one frame.
TEST_F(FormTest, SingleFrameActsOnlyWhileARunIsPaused) {
  ShowAt(600, 500);
  form->ScrollBar_n->setValue(500);
  std::vector<bool> enabled;
  uint64_t made = 0;
  QTimer::singleShot(0, form.get(), [&] {
    enabled.push_back(form->Einzelbild1->isEnabled());  // running
    form->Button_Pause->click();
    enabled.push_back(form->Einzelbild1->isEnabled());  // paused
    made = FramesMade;
    form->Einzelbild1->trigger();
    form->Einzelbild1->trigger();
    made = FramesMade - made;
    form->Button_Pause->click();
    enabled.push_back(form->Einzelbild1->isEnabled());  // running again
    form->Button_Pause->click();
    StopRequested = true;
  });
  form->Button_H_Brennen->click();
  enabled.push_back(form->Einzelbild1->isEnabled());  // no run, though paused
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(made, 2u);
  EXPECT_TRUE(Paused);
}

}  // namespace
}  // namespace protarion

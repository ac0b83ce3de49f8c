// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology hears of the window while it listens: the frames' changes at most once
// a second, everything else at once. Runs on the X display with the accessibility bus of
// with_accessibility_bus.sh (Qt's offscreen platform has no accessibility bridge).
#include <QAccessible>
#include <QTest>
#include <algorithm>
#include <vector>

#include "form_fixture.h"

namespace protarion {
namespace {

// What reaches assistive technology while it listens.
std::vector<std::pair<QAccessible::Event, QObject*>> Heard;
void Listen(QAccessibleEvent* event) { Heard.emplace_back(event->type(), event->object()); }

class ListenedFormTest : public FormTest {
 protected:
  void SetUp() override {
    // Qt's offscreen platform has no accessibility bridge that could be switched on.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs an X display";
    Heard.clear();
    QAccessible::installUpdateHandler(Listen);
    // The bridge switches on once it has found the accessibility bus.
    static_cast<void>(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    FormTest::SetUp();  // the window hands on to the listener what it does not hold back
  }
  void TearDown() override {
    if (form == nullptr) return;
    FormTest::TearDown();
    QAccessible::installUpdateHandler(nullptr);
  }
  int HeardOf(QAccessible::Event type, QObject* object) const {
    return static_cast<int>(std::count(Heard.begin(), Heard.end(), std::make_pair(type, object)));
  }
};

// Frames change the gauges and the count labels; assistive technology hears of it once for many
// frames, and not again within the second.
TEST_F(ListenedFormTest, FramesAreToldAtMostOnceASecond) {
  ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bus (tests/window/with_accessibility_bus.sh)";
  ShowAt(600, 500);
  Heard.clear();
  for (int frame = 1; frame <= 50; ++frame) form->ShowCounts(3000 - frame, frame, 0, 0);
  EXPECT_EQ(HeardOf(QAccessible::ValueChanged, form->ProgressBar_H), 0);
  EXPECT_EQ(HeardOf(QAccessible::NameChanged, form->Label_H), 0);
  QTRY_COMPARE_WITH_TIMEOUT(HeardOf(QAccessible::DescriptionChanged, form->Panel_Bild), 1, 5000);
  EXPECT_EQ(HeardOf(QAccessible::ValueChanged, form->ProgressBar_H), 1);
  EXPECT_EQ(HeardOf(QAccessible::NameChanged, form->Label_H), 1);
  // Other changes pass at once.
  form->Opt_EnglishClick();
  EXPECT_GE(HeardOf(QAccessible::NameChanged, form->ProgressBar_H), 1);

  // More frames at once after a notice: the next notice waits for the rest of the second.
  form->ShowCounts(2000, 1, 1, 1);
  QApplication::processEvents();
  EXPECT_EQ(HeardOf(QAccessible::DescriptionChanged, form->Panel_Bild), 1);
  QTRY_COMPARE_WITH_TIMEOUT(HeardOf(QAccessible::DescriptionChanged, form->Panel_Bild), 2, 5000);
}

}  // namespace
}  // namespace protarion

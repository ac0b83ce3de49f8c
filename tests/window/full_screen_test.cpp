// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// F11 and Escape: full screen and back to the maximised window, the layout following each change.
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "form_fixture.h"

namespace protarion {
namespace {

TEST_F(FormTest, F11TogglesFullScreenAndEscapeLeavesIt) {
  form->showMaximized();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const QSize maximised = form->size();
  const QSize screen = form->screen()->geometry().size();
  ASSERT_NE(maximised, screen);

  struct Step {
    Qt::Key key;
    QWidget* focus;  // the keys work whichever control has the focus
    bool fullScreen;
  };
  const Step steps[] = {
      {Qt::Key_Escape, form->Button_Exit, false},  // Escape in the maximised window changes nothing
      {Qt::Key_F11, form->Button_Exit, true},     {Qt::Key_F11, form->ScrollBar_n, false},
      {Qt::Key_F11, form->ScrollBar_n, true},     {Qt::Key_Escape, form->Button_H_Brennen, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << (step.key == Qt::Key_F11 ? "F11" : "Escape") << " to "
                                    << step.focus->objectName().toStdString());
    step.focus->setFocus();
    QTest::keyClick(step.focus, step.key);
    QApplication::processEvents();
    EXPECT_EQ(form->isFullScreen(), step.fullScreen);
    EXPECT_EQ(form->isMaximized(), !step.fullScreen);
    EXPECT_EQ(form->size(), step.fullScreen ? screen : maximised);
    ExpectLaidOutForItsSize(*form);
    EXPECT_EQ(WorldWidth, form->Panel_Bild->width());
    EXPECT_EQ(WorldHeight, form->Panel_Bild->height());
  }
}

}  // namespace
}  // namespace protarion

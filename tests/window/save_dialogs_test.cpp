// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own error box: every failure is shown, one after the other, and the way out
// waits until each has been acknowledged.
#include "save_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace protarion {
namespace {

QMessageBox* ShownBox(const QWidget& window) {
  for (QMessageBox* box : window.findChildren<QMessageBox*>())
    if (box->isVisible()) return box;
  return nullptr;
}

TEST(WindowSaveDialogs, FailuresCloseTogetherAreShownOneAfterTheOther) {
  QWidget window;
  window.show();
  const std::unique_ptr<SaveDialogs> dialogs = MakeWindowSaveDialogs();
  dialogs->ShowError(&window, "Save picture", "picture failed");
  dialogs->ShowError(&window, "Save history", "history failed");

  for (const auto& [title, text] :
       {std::pair{"Save picture", "picture failed"}, {"Save history", "history failed"}}) {
    QMessageBox* box = ShownBox(window);
    ASSERT_NE(box, nullptr) << text;
    EXPECT_EQ(box->windowTitle(), title);
    EXPECT_EQ(box->text(), text);
    box->button(QMessageBox::Ok)->click();
  }
  EXPECT_EQ(ShownBox(window), nullptr);
}

TEST(WindowSaveDialogs, TheWayOutWaitsUntilEveryFailureIsAcknowledged) {
  QWidget window;
  window.show();
  const std::unique_ptr<SaveDialogs> dialogs = MakeWindowSaveDialogs();
  dialogs->WaitUntilErrorsAcknowledged();  // none: returns at once

  dialogs->ShowError(&window, "Save picture", "first");
  dialogs->ShowError(&window, "Save picture", "second");
  QStringList acknowledged;
  QTimer user;  // acknowledges whatever box it finds, a little later each time
  user.setInterval(20);
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (QMessageBox* box = ShownBox(window)) {
      acknowledged << box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  user.start();
  dialogs->WaitUntilErrorsAcknowledged();
  EXPECT_EQ(acknowledged, (QStringList{"first", "second"}));
  EXPECT_EQ(ShownBox(window), nullptr);
}

}  // namespace
}  // namespace protarion

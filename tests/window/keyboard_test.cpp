// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: access keys that never clash, every menu item reachable by its key with its
// shortcut shown, and the About panel's keys.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <map>

#include "form_fixture.h"

namespace protarion {
namespace {

QKeySequence AccessKey(const QString& caption) { return QKeySequence::mnemonic(caption); }

// Every caption of one level that has an access key, by key; a key with two captions clashes.
using Keys = std::multimap<QString, QString>;

void Add(Keys& keys, const QString& caption) {
  const QKeySequence key = AccessKey(caption);
  if (!key.isEmpty()) keys.emplace(key.toString(), caption);
}

std::string Clashes(const Keys& keys) {
  std::string clashes;
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    if (keys.count(it->first) > 1) clashes += it->first.toStdString() + " " + it->second.toStdString() + "; ";
  }
  return clashes;
}

// The menus reachable from the bar, the submenus included.
QList<QMenu*> AllMenus(const TForm_Main& form) {
  QList<QMenu*> menus;
  QList<QAction*> pending = form.MainMenu1->actions();
  while (!pending.isEmpty()) {
    QAction* item = pending.takeFirst();
    if (QMenu* menu = item->menu()) {
      menus.append(menu);
      pending.append(menu->actions());
    }
  }
  return menus;
}

// The menu bar's titles and the window's buttons share Alt; so do the items of one menu. Checked
// in both languages, both views and both pause states.
TEST_F(FormTest, NoTwoCaptionsOfOneLevelShareAnAccessKey) {
  for (const bool english : {false, true}) {
    english ? form->Opt_EnglishClick() : form->Opt_DeutschClick();
    for (int view = 0; view < 2; ++view) {
      for (int pause = 0; pause < 2; ++pause) {
        Keys bar;
        for (QAction* title : form->MainMenu1->actions()) Add(bar, title->text());
        for (QPushButton* button : {form->Button_Exit, form->Button_Pause, form->Button_H_Brennen,
                                    form->Button_Graph, form->Button_About_OK}) {
          Add(bar, button->text());
        }
        EXPECT_EQ(Clashes(bar), "") << "english " << english << ", view " << view << ", paused " << pause;
        form->Button_PauseClick();
      }
      form->Button_GraphClick();
    }
    for (QMenu* menu : AllMenus(*form)) {
      Keys items;
      for (QAction* item : menu->actions()) Add(items, item->text());
      EXPECT_EQ(Clashes(items), "") << menu->objectName().toStdString() << ", english " << english;
    }
  }
}

// The language items keep their plain captions "Deutsch" and "English"; every other item has an
// access key, and every key of the window's own actions is shown beside an item of a menu.
TEST_F(FormTest, EveryMenuItemHasAnAccessKeyAndEveryShortcutAnItem) {
  for (const bool english : {false, true}) {
    english ? form->Opt_EnglishClick() : form->Opt_DeutschClick();
    for (QMenu* menu : AllMenus(*form)) {
      EXPECT_FALSE(AccessKey(menu->title()).isEmpty()) << menu->title().toStdString();
      for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item == form->Opt_Deutsch || item == form->Opt_English) continue;
        EXPECT_FALSE(AccessKey(item->text()).isEmpty()) << item->objectName().toStdString();
      }
    }
  }
  for (QAction* key : form->actions()) {
    bool inMenu = false;
    for (QObject* holder : key->associatedObjects()) inMenu |= qobject_cast<QMenu*>(holder) != nullptr;
    EXPECT_TRUE(inMenu) << key->objectName().toStdString();
  }
}

// Opening the About panel gives its OK button the focus; Escape, Return and Enter close it and the
// focus goes back where it was.
TEST_F(FormTest, AboutPanelTakesTheFocusAndClosesByKey) {
  ShowAt(1024, 807);
  form->activateWindow();
  QApplication::processEvents();
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    form->Button_Pause->setFocus();
    form->Version1->trigger();
    ASSERT_TRUE(form->Panel_About->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Button_About_OK) << key;
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_FALSE(form->Panel_About->isVisible()) << key;
    EXPECT_EQ(QApplication::focusWidget(), form->Button_Pause) << key;
  }
  // Return in the grid closes the panel too; outside the panel it leaves the panel alone.
  form->Version1->trigger();
  form->StringGrid_VersionsInfo->setFocus();
  QTest::keyClick(form->StringGrid_VersionsInfo, Qt::Key_Return);
  EXPECT_FALSE(form->Panel_About->isVisible());
  form->Version1->trigger();
  form->Button_Pause->setFocus();
  QTest::keyClick(form->Button_Pause, Qt::Key_Return);
  EXPECT_TRUE(form->Panel_About->isVisible());
}

}  // namespace
}  // namespace protarion

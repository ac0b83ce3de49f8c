// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: access keys that never clash, every menu item reachable by its key with its
// shortcut shown, the About panel's keys, the Tab order, and the focus after a menu.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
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

// The window opens with the focus on the start button; Tab then visits the bar's controls, the
// gauges and the picture area, and comes back.
TEST_F(FormTest, TabVisitsTheControlsTheGaugesAndThePicture) {
  ShowAt(1024, 807);
  form->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), form->Button_H_Brennen);
  form->EnableGraphButton();
  const std::vector<QWidget*> order{form->Button_Exit,   form->Button_Pause,    form->ScrollBar_n,
                                    form->Button_Graph,  form->ProgressBar_H,   form->ProgressBar_D,
                                    form->ProgressBar_He3, form->ProgressBar_He, form->Panel_Bild,
                                    form->Button_H_Brennen};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

// However a menu of the bar closes, the focus is back on a control and Tab moves on from there
// (Qt's bar keeps the focus after Escape and swallows Tab until a second Escape).
TEST_F(FormTest, FocusComesBackFromEveryMenuHoweverItCloses) {
  ShowAt(1024, 807);
  form->activateWindow();
  QApplication::processEvents();
  enum class Way { Escape, ClickElsewhere, Item };
  const struct {
    QMenu* menu;
    Qt::Key key;
    QAction* item;
    QWidget* focusAfterItem;  // the item may move the focus itself
  } menus[] = {{form->File1, Qt::Key_D, form->CopyPicture1, form->Button_Pause},
               {form->Sprache1, Qt::Key_L, form->Opt_Deutsch, form->Button_Pause},
               {form->Help1, Qt::Key_H, form->Version1, form->Button_About_OK},
               {form->Ansicht1, Qt::Key_N, form->ColourBlind1, form->Button_Pause}};
  for (const auto& menu : menus) {
    for (const Way way : {Way::Escape, Way::ClickElsewhere, Way::Item}) {
      const std::string what = menu.menu->objectName().toStdString() + " way " + std::to_string(static_cast<int>(way));
      form->Button_About_OKClick();
      form->Button_Pause->setFocus();
      QTest::keyClick(form.get(), menu.key, Qt::AltModifier);
      ASSERT_EQ(QApplication::activePopupWidget(), menu.menu) << what;
      QApplication::processEvents();  // the window system hears of the menu's window
      switch (way) {
        case Way::Escape:
          QTest::keyClick(menu.menu, Qt::Key_Escape);
          break;
        case Way::ClickElsewhere:
          // On the gauge column, far from every menu.
          QTest::mouseClick(menu.menu, Qt::LeftButton, {},
                            menu.menu->mapFromGlobal(form->Panel_Rght->mapToGlobal(form->Panel_Rght->rect().center())));
          break;
        case Way::Item:
          QTest::mouseClick(menu.menu, Qt::LeftButton, {}, menu.menu->actionGeometry(menu.item).center());
          break;
      }
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << what;
      QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(focus, way == Way::Item ? menu.focusAfterItem : form->Button_Pause) << what;
      EXPECT_FALSE(form->MainMenu1->hasFocus()) << what;
      ASSERT_NE(focus, nullptr) << what;
      QTest::keyClick(focus, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), focus->nextInFocusChain()) << what;
    }
  }
}

// Alt+D, Escape, Tab, Tab: the focus moves on twice from where it was. Alt alone leaves the
// focus where it is: the bar would hold it, and Tab would go nowhere.
TEST_F(FormTest, TabMovesOnAfterAMenuKeyAndAfterAltAlone) {
  ShowAt(1024, 807);
  form->activateWindow();
  QApplication::processEvents();
  form->Button_Exit->setFocus();
  QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QApplication::processEvents();  // the window system hears of the menu's window
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->ScrollBar_n);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
  EXPECT_EQ(QApplication::focusWidget(), form->ScrollBar_n);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->ProgressBar_H);  // the graph button is off before a run
}

}  // namespace
}  // namespace protarion

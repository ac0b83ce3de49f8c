// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pause button, the slider, the language menu and moving the focus with the keyboard.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QImage>

#include "form_fixture.h"

namespace protarion {
namespace {

TEST_F(FormTest, PauseButtonTogglesFlagAndCaptionOnly) {
  // Set to a known value so that the last check shows that neither click asked for a stop.
  StopRequested = false;
  form->Button_Pause->click();
  EXPECT_TRUE(Paused);
  EXPECT_EQ(form->Button_Pause->text(), "&Weiter");
  form->Button_Pause->click();
  EXPECT_FALSE(Paused);
  EXPECT_EQ(form->Button_Pause->text(), "&Pause");
  EXPECT_FALSE(StopRequested);
}

TEST_F(FormTest, PauseButtonServesWaitingMessages) {
  bool served = false;
  // A queued call runs only when events are processed. No event loop runs between here and the
  // check, so the flag can only be set if the handler itself processes the waiting events.
  QMetaObject::invokeMethod(
      form.get(), [&] { served = true; }, Qt::QueuedConnection);
  form->Button_PauseClick();
  EXPECT_TRUE(served);
}

TEST_F(FormTest, EverySliderChangeStopsTheRunAndShowsThePosition) {
  ShowAt(1024, 807);
  // sendEvent delivers the key directly and returns after it is handled, so the slider needs no
  // focus and the new position can be read at once.
  const auto press = [this](int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form->ScrollBar_n, &down);
  };
  struct Step {
    std::function<void()> act;
    int position;
  };
  // Each step starts from the position the one before it left, so the order matters. The range is
  // 500 to 5000 and every key step is 500: Home gives 500, Right 1000, End 5000, Left 4500, Page
  // Up 4000, Page Down 4500. Up lowers the number and Down raises it. Values outside the range are
  // clamped, so 99999 ends at 5000 and -7 at 500. Each step has to move the slider, since an
  // unchanged position requests no stop.
  const Step steps[] = {
      {[&] { form->ScrollBar_n->setValue(2873); }, 2873},  // a drag can stop anywhere
      {[&] { press(Qt::Key_Home); }, 500},
      {[&] { press(Qt::Key_Right); }, 1000},
      {[&] { press(Qt::Key_End); }, 5000},
      {[&] { press(Qt::Key_Left); }, 4500},
      {[&] { press(Qt::Key_PageUp); }, 4000},
      {[&] { press(Qt::Key_PageDown); }, 4500},
      {[&] { press(Qt::Key_Down); }, 5000},
      {[&] { press(Qt::Key_Up); }, 4500},
      {[&] { form->ScrollBar_n->setValue(99999); }, 5000},
      {[&] { form->ScrollBar_n->setValue(-7); }, 500},
  };
  for (const Step& step : steps) {
    // Cleared in every round, or the first step's request would satisfy the check for all the
    // others.
    StopRequested = false;
    step.act();
    EXPECT_EQ(form->ScrollBar_n->value(), step.position);
    EXPECT_TRUE(StopRequested) << step.position;
    EXPECT_EQ(form->Label_n->text(), "H Atome: " + QString::number(step.position));
  }
  // A move that leaves the position where it is runs no handler.
  StopRequested = false;
  // The last step above left the slider at 500, which is where Home goes, so the value does not
  // change.
  press(Qt::Key_Home);
  EXPECT_FALSE(StopRequested);
}

TEST_F(FormTest, SliderKeepsThePauseState) {
  form->Button_Pause->click();
  form->ScrollBar_n->setValue(1500);
  EXPECT_TRUE(Paused);
  EXPECT_EQ(form->Button_Pause->text(), "&Weiter");
}

// The fields are filled by position in MenuCaptionsOf, German and English. All are strings, so a
// swapped pair compiles; a new field has to go to the same place in all three and needs its own
// line in ExpectCaptions.
struct Captions {
  QString language, file, exit, help, helpItem, version, view, speed, maximum, singleFrame;
  QString savePicture, copyPicture, saveHistory, colourBlind;
};

Captions MenuCaptionsOf(const TForm_Main& form) {
  return {form.Sprache1->title(),
          form.File1->title(),
          form.Exit1->text(),
          form.Help1->title(),
          form.Help2->text(),
          form.Version1->text(),
          form.Ansicht1->title(),
          form.Geschwindigkeit1->title(),
          form.SpeedItems.back()->text(),
          form.Einzelbild1->text(),
          form.SavePicture1->text(),
          form.CopyPicture1->text(),
          form.SaveHistory1->text(),
          form.ColourBlind1->text()};
}

// Uses EXPECT rather than ASSERT, so one call reports every caption that differs.
void ExpectCaptions(const TForm_Main& form, const Captions& expected) {
  const Captions shown = MenuCaptionsOf(form);
  EXPECT_EQ(shown.language, expected.language);
  EXPECT_EQ(shown.file, expected.file);
  EXPECT_EQ(shown.exit, expected.exit);
  EXPECT_EQ(shown.help, expected.help);
  EXPECT_EQ(shown.helpItem, expected.helpItem);
  EXPECT_EQ(shown.version, expected.version);
  EXPECT_EQ(shown.view, expected.view);
  EXPECT_EQ(shown.speed, expected.speed);
  EXPECT_EQ(shown.maximum, expected.maximum);
  EXPECT_EQ(shown.singleFrame, expected.singleFrame);
  EXPECT_EQ(shown.savePicture, expected.savePicture);
  EXPECT_EQ(shown.copyPicture, expected.copyPicture);
  EXPECT_EQ(shown.saveHistory, expected.saveHistory);
  EXPECT_EQ(shown.colourBlind, expected.colourBlind);
}

// The language menu is the exception in both sets: it is titled in the other language, "&Language"
// here and "&Sprache" in the English set. The ampersands are part of the compared text, so a moved
// shortcut letter fails too.
const Captions German{"&Language",
                      "&Datei",
                      "&Beenden",
                      "&Hilfe",
                      "Protarion &Hilfe",
                      "Protarion &Versionsinformationen",
                      "A&nsicht",
                      "&Geschwindigkeit",
                      "&Maximal",
                      "&Einzelbild",
                      "Bild &speichern…",
                      "Bild &kopieren",
                      "&Verlauf speichern…",
                      "&Farbenblind-freundliche Farben"};
const Captions English{"&Sprache",        "&File",
                       "E&xit",           "&Help",
                       "Protarion &Help", "Protarion &Version informations",
                       "&View",           "&Speed",
                       "&Maximum",        "Single &frame",
                       "&Save picture…",  "&Copy picture",
                       "Save &history…",  "&Colour-blind-friendly colours"};

TEST_F(FormTest, LanguageItemsSwitchTheMenuCaptionsAndTheCheckMark) {
  // Calls the handler directly because the menu item is disabled, and triggering a disabled action
  // does nothing.
  form->Opt_EnglishClick();
  ExpectCaptions(*form, English);
  EXPECT_TRUE(form->Opt_English->isChecked());
  EXPECT_FALSE(form->Opt_Deutsch->isChecked());

  form->Opt_Deutsch->trigger();
  ExpectCaptions(*form, German);
  EXPECT_TRUE(form->Opt_Deutsch->isChecked());
  EXPECT_FALSE(form->Opt_English->isChecked());

  // Choosing German again changes nothing; the English item stays out of reach.
  form->Opt_Deutsch->trigger();
  // Has no effect on the disabled item, so the captions and the check mark stay as the German
  // choice left them.
  form->Opt_English->trigger();
  ExpectCaptions(*form, German);
  EXPECT_TRUE(form->Opt_Deutsch->isChecked());
  EXPECT_FALSE(form->Opt_English->isEnabled());
  EXPECT_FALSE(form->Help2->isEnabled());

  // Nothing outside the menus is translated.
  EXPECT_EQ(form->Opt_Deutsch->text(), "Deutsch");
  EXPECT_EQ(form->Opt_English->text(), "English");
  EXPECT_EQ(form->Button_Exit->text(), "E&xit");
  EXPECT_EQ(form->Label_n->text(), "H Atome: 3000");
}

// The version grid is a single stop of the Tab order: Tab and Shift+Tab leave it, as they leave
// every other control.
TEST_F(FormTest, TabAndBacktabLeaveTheVersionGrid) {
  ShowAt(1024, 807);
  form->activateWindow();
  // Shows the panel that holds the grid; a hidden widget cannot take the keyboard focus.
  form->Version1Click();
  QTableWidget* grid = form->StringGrid_VersionsInfo;
  // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier. The expected
  // neighbours are the OK button before the grid and the first burn button after it.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* next;
  } moves[] = {{Qt::Key_Tab, Qt::NoModifier, form->Button_H_Brennen},
               {Qt::Key_Backtab, Qt::ShiftModifier, form->Button_About_OK}};
  for (const auto& move : moves) {
    // The previous move took the focus away, so each round puts it back on the grid first.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QKeyEvent press(QEvent::KeyPress, move.key, move.modifiers);
    QApplication::sendEvent(grid, &press);
    EXPECT_EQ(QApplication::focusWidget(), move.next) << move.key;
  }
}

// Pixels of one colour along a line of a picture.
int CountOnColumn(const QImage& image, int x, int top, int bottom, QColor colour) {
  // Both ends are included, and only pixels of exactly this colour count; blended shades do not.
  int count = 0;
  for (int y = top; y <= bottom; ++y) count += image.pixelColor(x, y) == colour;
  return count;
}

// A control with the keyboard focus shows a dotted frame inside its edge, also when the program
// gave it the focus; without the focus it shows none.
TEST_F(FormTest, EveryControlThatTakesTheFocusShowsAFocusFrame) {
  ShowAt(1024, 807);
  form->activateWindow();
  form->Version1Click();
  QApplication::processEvents();
  // The inset is the distance in pixels from the widget's edge to the frame, and the test samples
  // the column at that x. The grid is grabbed through its viewport, where a table view paints its
  // cells, with an inset of 1 instead of 4.
  const struct {
    QWidget* control;
    QWidget* drawn;  // the widget whose pixels show the frame
    int inset;
    QPalette::ColorRole colour;
  } cases[] = {
      {form->Button_Exit, form->Button_Exit, 4, QPalette::ButtonText},
      {form->Button_About_OK, form->Button_About_OK, 4, QPalette::ButtonText},
      {form->ScrollBar_n, form->ScrollBar_n, 4, QPalette::ButtonText},
      {form->StringGrid_VersionsInfo, form->StringGrid_VersionsInfo->viewport(), 1, QPalette::Text},
  };
  for (const auto& c : cases) {
    const std::string name = c.control->objectName().toStdString();
    const QColor colour = c.drawn->palette().color(c.colour);
    // The column runs along the left side of the frame, from the inset down to the same distance
    // above the lower edge. With a height of 25 and an inset of 4, bottom is 20 and length 16, so
    // 17 pixels are looked at.
    const int bottom = c.drawn->height() - c.inset - 1;
    const int length = bottom - c.inset;
    // The pause button is not among the cases, so focusing it makes sure that the control under
    // test is first measured without the focus.
    form->Button_Pause->setFocus();
    QApplication::processEvents();
    const int without = CountOnColumn(c.drawn->grab().toImage(), c.inset, c.inset, bottom, colour);
    c.control->setFocus();
    // Ends the test if the focus was not taken, since the count that follows would then say
    // nothing about the frame.
    ASSERT_TRUE(c.control->hasFocus()) << name;
    QApplication::processEvents();
    const int with = CountOnColumn(c.drawn->grab().toImage(), c.inset, c.inset, bottom, colour);
    // A dotted line colours about every second pixel, hence half the length: at least 8 for a
    // length of 16. Without the focus up to a quarter, here 4, may match, which leaves room for
    // other pixels of the same colour in that column.
    EXPECT_GE(with, length / 2) << name;
    EXPECT_LE(without, length / 4) << name;
  }
}

}  // namespace
}  // namespace protarion

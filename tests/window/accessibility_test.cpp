// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the window, asked through Qt's accessibility interfaces in
// the process; tests/window/atspi_tree_test.py reads the same from outside over AT-SPI.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "accessible_widgets.h"
#include "form_fixture.h"
#include "history.h"

namespace protarion {
namespace {

QAccessibleInterface* Interface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString Name(QObject* object) { return Interface(object)->text(QAccessible::Name); }

QString Description(QObject* object) { return Interface(object)->text(QAccessible::Description); }

QVariant Value(QObject* object) { return Interface(object)->valueInterface()->currentValue(); }

struct LanguageCase {
  bool english;
  QString slider;
  std::array<QString, 4> species;
  QString countDescription;  // of the H count label
  QString atoms, chart, notStarted, about;
};

const LanguageCase Languages[] = {
    {false, "Anzahl H-Atome", {"Wasserstoff", "Deuterium", "Helium-3", "Helium-4"}, "Anzahl Wasserstoff",
     "Atome", "Verlauf", "Kein Lauf gestartet.", "Über Protarion"},
    {true, "Number of H atoms", {"Hydrogen", "Deuterium", "Helium-3", "Helium-4"}, "Number of Hydrogen",
     "Atoms", "History", "No run started.", "About Protarion"},
};

TEST_F(FormTest, ControlsAreNamedInTheMenusLanguage) {
  for (const LanguageCase& c : Languages) {
    c.english ? form->Opt_EnglishClick() : form->Opt_DeutschClick();
    EXPECT_EQ(Name(form->ScrollBar_n), c.slider);
    EXPECT_EQ(Value(form->ScrollBar_n), 3000);
    const std::array<Gauge*, 4> gauges{form->ProgressBar_H, form->ProgressBar_D, form->ProgressBar_He3,
                                       form->ProgressBar_He};
    for (size_t i = 0; i < gauges.size(); ++i) {
      EXPECT_EQ(Name(gauges[i]), c.species[i]);
      EXPECT_EQ(Interface(gauges[i])->role(), QAccessible::ProgressBar);
    }
    EXPECT_EQ(Description(form->Label_H), c.countDescription);
    EXPECT_EQ(Name(form->Label_Wasserstoff), c.species[0]);
    EXPECT_EQ(Name(form->Panel_Bild), c.atoms);
    EXPECT_TRUE(Description(form->Panel_Bild).startsWith(c.notStarted)) << Description(form->Panel_Bild).toStdString();
    EXPECT_EQ(Name(form->Panel_About), c.about);
    EXPECT_EQ(Name(form->Button_H_Brennen), "H Brennen");  // captions stay German
  }
  // The view names the picture area, and its role follows.
  form->Button_GraphClick();
  EXPECT_EQ(Name(form->Panel_Bild), "History");
  EXPECT_EQ(Interface(form->Panel_Bild)->role(), QAccessible::Chart);
  form->Opt_DeutschClick();
  EXPECT_EQ(Name(form->Panel_Bild), "Verlauf");
}

// A gauge's value is the count, also above its maximum, where the bar shows full; its count label
// labels it.
TEST_F(FormTest, GaugesReadTheirCountsAndTheirLabels) {
  form->SetGaugeMaxima(500);
  form->ShowCounts(503, 7, 2, 1);
  EXPECT_EQ(form->ProgressBar_H->value(), 500);
  EXPECT_EQ(Value(form->ProgressBar_H), 503);
  EXPECT_EQ(Value(form->ProgressBar_He), 1);
  EXPECT_EQ(Name(form->Label_D), "7");
  const auto labelled = Interface(form->ProgressBar_D)->relations(QAccessible::Label);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->object(), form->Label_D);
}

// The picture area tells the run in words when asked: its state, the counts and, in the chart
// view, the latest sample.
TEST_F(FormTest, PictureAreaDescribesTheRun) {
  ShowAt(600, 500);
  form->ScrollBar_n->setValue(500);
  QStringList seen;
  QTimer::singleShot(0, form.get(), [&] {
    // The samples are taken by hand below; on a slow machine the timer may already have taken one.
    form->Timer1->stop();
    ResetHistory();
    seen << Description(form->Panel_Bild);
    form->Button_Pause->click();
    form->ShowCounts(480, 9, 3, 1);
    seen << Description(form->Panel_Bild);
    form->Button_GraphClick();
    seen << Description(form->Panel_Bild);
    form->Timer1Timer();  // one sample
    seen << Description(form->Panel_Bild);
    form->Button_Pause->click();
    StopRequested = true;
  });
  form->Button_H_Brennen->click();
  seen << Description(form->Panel_Bild);
  ASSERT_EQ(seen.size(), 5);
  EXPECT_TRUE(seen[0].startsWith("Der Lauf läuft. Wasserstoff ")) << seen[0].toStdString();
  EXPECT_EQ(seen[1], "Der Lauf ist angehalten. Wasserstoff 480, Deuterium 9, Helium-3 3, Helium-4 1.");
  EXPECT_TRUE(seen[2].endsWith("Noch keine Messung.")) << seen[2].toStdString();
  EXPECT_TRUE(seen[3].endsWith(QStringLiteral("Letzte Messung nach 1 s: Wasserstoff %1, Helium-4 %2.")
                                   .arg(HistoryH[1])
                                   .arg(HistoryHe4[1])))
      << seen[3].toStdString();
  EXPECT_TRUE(seen[4].startsWith("Der Lauf ist beendet.")) << seen[4].toStdString();
}

// The About panel's grid is a table of two columns, and only while the panel shows.
TEST_F(FormTest, AboutPanelIsReadOnlyWhileShown) {
  ShowAt(1024, 807);
  QAccessibleInterface* panel = Interface(form->Panel_About);
  EXPECT_EQ(panel->childCount(), 0);
  form->Version1Click();
  ASSERT_EQ(panel->childCount(), 4);
  QAccessibleInterface* grid = Interface(form->StringGrid_VersionsInfo);
  EXPECT_EQ(panel->indexOfChild(grid), 2);
  ASSERT_NE(grid->tableInterface(), nullptr);
  EXPECT_EQ(grid->tableInterface()->columnCount(), 2);
  EXPECT_EQ(grid->tableInterface()->rowCount(), 17);
  EXPECT_EQ(grid->tableInterface()->columnDescription(1), "Wert");
  for (int i = 0; i < panel->childCount(); ++i) {
    EXPECT_FALSE(panel->child(i)->text(QAccessible::Name).isEmpty()) << i;
  }
  form->Button_About_OKClick();
  EXPECT_EQ(panel->childCount(), 0);
}

// The empty gaps of the menu bar are separators to assistive technology; every item is named.
TEST_F(FormTest, MenuBarHasNoUnnamedItems) {
  QAccessibleInterface* bar = Interface(form->MainMenu1);
  ASSERT_EQ(bar->childCount(), 7);
  int gaps = 0;
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* item = bar->child(i);
    if (item->role() == QAccessible::Separator) {
      ++gaps;
      EXPECT_EQ(bar->indexOfChild(item), i);
    } else {
      EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << i;
      ASSERT_EQ(item->childCount(), 1) << i;
      EXPECT_EQ(item->child(0)->text(QAccessible::Name), item->text(QAccessible::Name)) << "its menu, " << i;
    }
  }
  EXPECT_EQ(gaps, 3);
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About panel's grid, placement and title, on this test program's own version resource.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "about_panel.h"

namespace protarion::about {
namespace {

// Checks how the version grid, the window title and the panel's placement are filled and computed,
// with real Qt widgets and the version resource linked into this test program. Column flattens one
// grid column into a string list, so a test compares all rows at once; a cell without an item
// becomes "<no item>" and so differs from a cell with empty text. The handler test runs its steps
// in order on one window, since each step looks at what the earlier ones left.
QStringList Column(const QTableWidget& grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const QTableWidgetItem* item = grid.item(row, column);
    texts << (item ? item->text() : QStringLiteral("<no item>"));
  }
  return texts;
}

const QStringList kLabels{"FileType        ", "CompanyName     ", "FileDescription ", "FileVersion     ",
                          "InternalName    ", "LegalCopyRight  ", "LegalTradeMarks ", "OriginalFileName",
                          "ProductName     ", "ProductVersion  ", "SpecialBuildStr ", "PrivateBuildStr ",
                          "FileFunction    ", "DebugBuild      ", "PreRelease      ", "PrivateBuild    ",
                          "SpecialBuild    "};

TEST(AboutPanelTest, GridShowsTheProgramsOwnVersionInformation) {
  QTableWidget grid(kVersionGridRows, kVersionGridColumns);
  FillVersionGrid(&grid);
  EXPECT_EQ(Column(grid, 0), kLabels);
  const QStringList values{"executable",
                           "The Protarion developers",
                           "Protarion",
                           "1.5.0.0",
                           "",
                           "Copyright (C) 2026 The Protarion developers",
                           "",
                           "",
                           "",
                           "1.0.0.0",
                           "",
                           "",
                           "Application",
                           "No",
                           "No",
                           "No",
                           "No"};
  EXPECT_EQ(Column(grid, 1), values);
  // The copyright line is wider than its column; hovering shows it whole.
  EXPECT_EQ(grid.item(5, 1)->toolTip(), values[5]);
}

TEST(AboutPanelTest, UnreadableFileLeavesLabelsEmptyValuesAndNo) {
  QTableWidget grid(kVersionGridRows, kVersionGridColumns);
  // Filling from the program itself first puts real values in the grid, so the second fill must
  // overwrite them and not merely leave cells alone.
  FillVersionGrid(&grid);
  FillVersionGrid(&grid, QStringLiteral("/nonexistent/protarion"));
  QStringList values;
  for (int row = 0; row < kVersionGridRows; ++row) values << (row >= 13 ? "No" : "");
  EXPECT_EQ(Column(grid, 0), kLabels);
  EXPECT_EQ(Column(grid, 1), values);
  // The version is empty here, yet the blank before it stays in the title.
  EXPECT_EQ(VersionTitle(&grid), "Protarion ");
}

TEST(AboutPanelTest, PanelPositionTruncatesTowardZero) {
  struct Case {
    QSize window;
    QPoint position;
  };
  // Half the difference, with the fraction dropped toward zero: (1024 - 345) / 2 = 339.5 gives
  // 339, and (400 - 473) / 2 = -36.5 gives -36, where rounding down would give -37.
  const Case cases[] = {
      {{1024, 807}, {339, 167}},
      {{1024, 400}, {339, -36}},
      {{300, 473}, {-22, 0}},
      {{346, 474}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AboutPanelPosition(c.window, {345, 473}), c.position) << c.window.height();
}

struct AboutWindow {
  QWidget window;
  // The window must be declared before the panel, whose initializer takes it as parent. The
  // children are deleted by their Qt parents, so the struct needs no destructor.
  QWidget* panel = new QWidget(&window);
  QTableWidget* grid = new QTableWidget(kVersionGridRows, kVersionGridColumns, panel);
  QLabel* label = new QLabel(QStringLiteral("Protarion"), panel);

  AboutWindow() {
    window.setWindowTitle(QStringLiteral("Protarion"));
    window.resize(1024, 807);
    panel->setGeometry(455, 45, 345, 473);
    panel->hide();
  }
};

TEST(AboutPanelTest, HandlersSetTitleOpenPlaceAndCloseThePanel) {
  AboutWindow w;
  FormActivate(&w.window, w.grid);
  EXPECT_EQ(TitleText, "Protarion 1.5.0.0");
  EXPECT_EQ(w.window.windowTitle(), "Protarion 1.5.0.0");
  // isHidden looks at the panel's own state; the test never shows the window, and isVisible would
  // be false for any child of an unshown window.
  EXPECT_TRUE(w.panel->isHidden());

  ASSERT_EQ(w.window.frameGeometry().size(), QSize(1024, 807));  // no frame off screen
  Version1Click(&w.window, w.panel, w.grid, w.label);
  EXPECT_EQ(w.panel->pos(), QPoint(339, 167));
  EXPECT_FALSE(w.panel->isHidden());
  EXPECT_EQ(w.label->text(), "Protarion 1.5.0.0");

  Button_About_OKClick(w.panel);
  EXPECT_TRUE(w.panel->isHidden());
  EXPECT_EQ(w.grid->item(3, 1)->text(), "1.5.0.0");

  // The position is computed anew on each opening, so a shorter window moves the panel up.
  w.window.resize(1024, 400);
  Version1Click(&w.window, w.panel, w.grid, w.label);
  EXPECT_EQ(w.panel->pos(), QPoint(339, -36));
  EXPECT_FALSE(w.panel->isHidden());
}

}  // namespace
}  // namespace protarion::about

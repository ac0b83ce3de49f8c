// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About panel's version grid and the window title built from the program's own version
// information. The three handlers of TForm_Main are written here as free functions that the
// window's handlers call with their controls.

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>

#include "version_grid_rows.h"

class QLabel;
class QTableWidget;
class QWidget;

namespace protarion::about {

using version::kVersionGridColumns;
using version::kVersionGridRows;
using version::YesNoText;

// The window title last set by FormActivate.
extern QString TitleText;

// Reads fileName's version information and writes all 34 cells of the 2 x 17 grid, creating
// the cells' items where they are missing. The first form reads the running executable.
void FillVersionGrid(QTableWidget* grid);
void FillVersionGrid(QTableWidget* grid, const QString& fileName);

// "Protarion " followed by the file version as the grid shows it (column 1, row 3).
QString VersionTitle(const QTableWidget* grid);

// Where the About panel goes: half of what the window's outer size leaves around the panel,
// truncated toward zero; negative results are kept.
QPoint AboutPanelPosition(QSize windowOuterSize, QSize panelSize);

// TForm_Main::FormActivate: refill the grid, set TitleText and the window's caption.
void FormActivate(QWidget* window, QTableWidget* grid);
// TForm_Main::Version1Click: place the panel from the window's outer size, show it, refill the
// grid and caption the label with the title text.
void Version1Click(QWidget* window, QWidget* panel, QTableWidget* grid, QLabel* label);
// TForm_Main::Button_About_OKClick: hide the panel; the grid keeps its contents.
void Button_About_OKClick(QWidget* panel);

}  // namespace protarion::about

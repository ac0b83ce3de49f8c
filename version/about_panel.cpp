// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "shell_platform.h"

namespace protarion::about {

QString TitleText;

namespace {

// A value wider than its 165-pixel column is cut short in the grid; its tooltip shows it whole.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  item->setText(text);
  item->setToolTip(text);
}

}  // namespace

void FillVersionGrid(QTableWidget* grid) { FillVersionGrid(grid, QCoreApplication::applicationFilePath()); }

void FillVersionGrid(QTableWidget* grid, const QString& fileName) {
  version::TFileVersionInfo info;
  version::ReadFileVersionInfo(version::LocalFileName(fileName), info);
  const auto rows = version::VersionGridRows(info);
  for (int row = 0; row < kVersionGridRows; ++row) {
    SetCell(grid, row, 0, QString::fromLatin1(rows[row].label));
    SetCell(grid, row, 1, QString::fromStdString(rows[row].value));
  }
}

QString VersionTitle(const QTableWidget* grid) {
  const QTableWidgetItem* version = grid->item(3, 1);
  return QStringLiteral("Protarion ") + (version ? version->text() : QString());
}

QPoint AboutPanelPosition(QSize windowOuterSize, QSize panelSize) {
  // C++ integer division truncates toward zero, as the placement requires.
  return {(windowOuterSize.width() - panelSize.width()) / 2,
          (windowOuterSize.height() - panelSize.height()) / 2};
}

void FormActivate(QWidget* window, QTableWidget* grid) {
  FillVersionGrid(grid);
  TitleText = VersionTitle(grid);
  window->setWindowTitle(TitleText);
}

void Version1Click(QWidget* window, QWidget* panel, QTableWidget* grid, QLabel* label) {
  panel->move(AboutPanelPosition(window->frameGeometry().size(), panel->size()));
  panel->show();
  FillVersionGrid(grid);
  label->setText(VersionTitle(grid));
  label->adjustSize();  // the label sizes itself to its text
}

void Button_About_OKClick(QWidget* panel) { panel->hide(); }

}  // namespace protarion::about

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "version_grid.h"

#include <QPainter>

#include "control_style.h"

namespace protarion {
namespace {

// Clear of the cells' text, which starts a few pixels inside each cell.
constexpr int GridFocusInset = 1;

}  // namespace

VersionGrid::VersionGrid(int rows, QWidget* parent) : QTableWidget(rows, 2, parent) {}

void VersionGrid::SetColumnTitles(const QString& name, const QString& value) {
  setHorizontalHeaderLabels({name, value});
}

void VersionGrid::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  DrawFocusFrame(painter, viewport()->rect(), palette().color(QPalette::Text), GridFocusInset);
}

void VersionGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  viewport()->update();
}

void VersionGrid::focusOutEvent(QFocusEvent* event) {
  QTableWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About panel's version grid: a table of two columns, name and value. With the keyboard focus
// it shows the dotted focus frame of the other controls just inside its cells' area. To assistive
// technology it is a table with the column headers "Name" and value only while the panel shows it.
#include <QTableWidget>

namespace protarion {

class VersionGrid : public QTableWidget {
  Q_OBJECT
 public:
  VersionGrid(int rows, QWidget* parent);

  // The columns' titles for assistive technology (the grid shows no header).
  void SetColumnTitles(const QString& name, const QString& value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace protarion

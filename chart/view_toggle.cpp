// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_toggle.h"

#include <QAbstractButton>

#include "run_state.h"

namespace protarion {

// Keeps the switch's state in the graph button's caption, and blanks the chart whichever way it
// flips.
void ToggleChartView(QAbstractButton* graphButton, QAbstractButton* startButton, Canvas& chart) {
  startButton->setEnabled(false);
  chart.SetBrushColor(QColor(0, 0, 0));
  chart.FillRect(0, 0, chart.Width(), chart.Height());
  graphButton->setText(graphButton->text() == AtomViewCaption ? ChartViewCaption : AtomViewCaption);
  // Comes last, so pending messages are handled with the new caption already set.
  ServeMessages();
}

}  // namespace protarion

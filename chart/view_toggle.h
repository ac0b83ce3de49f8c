// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The switch between the atom view and the chart view. The selected view lives only in the
// caption of the graph button: "&Graph" while the atoms are shown (the button offers the chart),
// anything else while the chart is shown.
#include <QString>

#include "canvas.h"
#include "control_captions.h"

class QAbstractButton;

namespace protarion {

inline const QString AtomViewCaption = QString::fromUtf8(ControlCaptions.showChart);
inline const QString ChartViewCaption = QString::fromUtf8(ControlCaptions.showAtoms);

// The graph button's click: disables the start button for good, clears the chart black and
// flips the caption ("&Graph" -> "&Atome", anything else -> "&Graph"). Shows or hides nothing:
// the frame loop applies the caption when it presents its next frame.
void ToggleChartView(QAbstractButton* graphButton, QAbstractButton* startButton, Canvas& chart);

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's label font for the drawing core: each character the labels use, drawn as the chart
// draws it (bold "Arial Narrow", 15 points, white on black) at each 64th of a pixel its pen may
// stand on, and kept as the coverage of its glyph; with the advances the toolkit lays text out by.
#include <string>

#include "coverage_source.h"

namespace protarion {

// Writes the arrays and sets initializer to the LabelFontData naming them.
bool WriteLabelFont(SourceWriter& writer, std::string& initializer, std::string& error);

}  // namespace protarion

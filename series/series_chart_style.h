// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes and colours the series chart shares between its picture and its SVG.
#include <cstdint>

namespace protarion {

inline constexpr uint32_t SeriesBackground = 0xff000000u;
inline constexpr uint32_t SeriesAxisColour = 0xffffffffu;
inline constexpr int32_t SeriesLineWidth = 2;
inline constexpr int32_t SeriesTitleRoom = 20;  // added above and below the plot for the titles
inline constexpr int32_t SeriesLegendInset = 10;
inline constexpr int32_t SeriesLegendRowHeight = 20;
inline constexpr int32_t SeriesSwatchLength = 24;
inline constexpr int32_t SeriesSwatchGap = 6;

}  // namespace protarion

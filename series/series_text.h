// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The series as CSV text: the long table (one row per sampled frame of every run) and the summary
// (one row per run). Plain ASCII digits whatever the locale.
#include <string>

#include "series_run.h"

namespace protarion {

inline constexpr const char* SeriesTableHeader = "atoms,seed,frame,H,D,He3,He4\n";
inline constexpr const char* SeriesSummaryHeader =
    "atoms,seed,frames,H,D,He3,He4,first_He4_frame,H_half_frame,He4_per_1000_frames\n";

std::string SeriesTableRows(const RunOutcome& run, const SeriesSettings& settings);

// first_He4_frame and H_half_frame are empty when it never happened; He4_per_1000_frames is the
// He4 made (beyond the seeded ones) per 1000 frames with three decimals, empty without frames.
std::string SeriesSummaryRow(const RunOutcome& run, const SeriesSettings& settings);

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of the current run as CSV text: the header "second,H,He4,D,He3" (the columns the
// first saved histories had, then the two more), then one row per sample. Numbers are plain ASCII
// digits whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace protarion {

std::string HistoryCsv();

// The most rows a saved history may have: a run sampled once a second for 31 days.
inline constexpr int64_t MaxHistoryRows = 31 * 24 * 3600;
// The longest text such a history can be, rows of five fields at their widest.
inline constexpr int64_t MaxHistoryCsvBytes = 20 + MaxHistoryRows * 40;

// Makes a saved history the current one: the header "second,H,He4" (or "second,H,He4,D,He3",
// whose last two columns go to HistoryD and HistoryHe3, else they are 0), then rows numbered 1, 2,
// 3, ... with counts from 0 to MaxSavedCount, each line ended by "\n" or "\r\n" (the last one may
// lack it). Anything else leaves the history as it was and says in error, in one line, where the
// text stops being one.
bool LoadHistoryCsv(std::string_view text, std::string& error);

// Counts above this are no particle count the window can reach.
inline constexpr int32_t MaxSavedCount = 1000000;

}  // namespace protarion

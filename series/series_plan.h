// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a series runs: every atom count of a list with each of K seeds, in that order (atoms as
// listed, seeds ascending), and the share of those runs one call makes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protarion {

// Bounds checked before a series starts.
inline constexpr int64_t MaxSeriesRuns = 1000000;
inline constexpr int64_t MaxRowsPerRun = 1000000;    // what a finished run holds until it is written
inline constexpr int64_t MaxChartPoints = 20000000;  // He4 samples a chart keeps of all runs
inline constexpr int64_t MaxSeriesChartPixels = int64_t{1} << 28;

// Values and ranges separated by commas, such as "500,1000" or "500:5000:500" (start, end, step;
// the end is included when the steps meet it). Each atom count from 0 to 5000. On failure error
// says in one line what is wrong, naming the item.
std::optional<std::vector<int32_t>> ParseAtomList(std::string_view text, std::string& error);

// "K/N" with 1 <= K <= N; on failure error says why.
struct Share {
  int64_t k = 1;
  int64_t n = 1;
  bool operator==(const Share&) const = default;
};
std::optional<Share> ParseShare(std::string_view text, std::string& error);

struct PlannedRun {
  int32_t atoms = 0;
  uint32_t seed = 0;
  bool operator==(const PlannedRun&) const = default;
};

// Every run of the series: for each atom count, seeds firstSeed .. firstSeed + repeat - 1.
std::vector<PlannedRun> SeriesRuns(const std::vector<int32_t>& atoms, uint32_t firstSeed, int64_t repeat);

// The runs [begin, end) of share k of n: consecutive blocks whose sizes differ by at most one,
// so the shares in order are the whole series.
struct RunRange {
  int64_t begin = 0;
  int64_t end = 0;
};
RunRange ShareOf(int64_t runs, Share share);

}  // namespace protarion

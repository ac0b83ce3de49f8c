// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "series_plan.h"

#include <charconv>

#include "particle_store.h"

namespace protarion {
namespace {

// Turns the texts of --atoms and --part into checked values and plans the runs from them. Both
// parsers read their numbers through Whole, which takes the entire text or nothing: "12x", " 12"
// and a number beyond 64 bits fail, while "-5" passes, so the callers check the range. On failure
// they return no value and put one message in error. SeriesRuns expands the atom counts into runs,
// and ShareOf cuts a number of runs into adjoining shares.
std::optional<int64_t> Whole(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> AtomCount(std::string_view text, std::string_view item, std::string& error) {
  const std::optional<int64_t> n = Whole(text);
  if (n && *n >= 0 && *n <= MaxParticles) return static_cast<int32_t>(*n);
  error = "--atoms: '" + std::string(item) + "' is no atom count: a whole number from 0 to " +
          std::to_string(MaxParticles) + " was expected";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<int32_t>> ParseAtomList(std::string_view text, std::string& error) {
  std::vector<int32_t> atoms;
  if (text.empty()) {
    error = "--atoms: the list is empty";
    return std::nullopt;
  }
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma, substr takes the whole rest. After a trailing comma, as in "5,", the next
    // round finds an empty item and rejects the list.
    const std::string_view item = text.substr(0, comma);
    if (item.empty()) {
      error = "--atoms: the list has an empty item";
      return std::nullopt;
    }
    const size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
      const std::optional<int32_t> n = AtomCount(item, item, error);
      if (!n) return std::nullopt;
      atoms.push_back(*n);
    } else {
      const std::string_view rest = item.substr(colon + 1);
      const size_t second = rest.find(':');
      if (second == std::string_view::npos) {
        error = "--atoms: the range '" + std::string(item) + "' needs start:end:step";
        return std::nullopt;
      }
      const std::optional<int32_t> start = AtomCount(item.substr(0, colon), item, error);
      // The end is read only if the start was good, so the start's message is kept and one test
      // covers both.
      const std::optional<int32_t> end =
          start ? AtomCount(rest.substr(0, second), item, error) : std::nullopt;
      if (!end) return std::nullopt;
      const std::optional<int64_t> step = Whole(rest.substr(second + 1));
      if (!step || *step < 1) {
        error = "--atoms: the range '" + std::string(item) +
                "' never ends: its step must be a whole number of 1 or more";
        return std::nullopt;
      }
      if (*end < *start) {
        error = "--atoms: the range '" + std::string(item) + "' never ends: its end lies below its start";
        return std::nullopt;
      }
      // 100:350:100 gives 100, 200 and 300; the end is included only when a step lands on it. The
      // size test lets one count too many in, which stops a huge range early and still lets the
      // check below reject it.
      for (int64_t n = *start; n <= *end && atoms.size() <= MaxSeriesRuns; n += *step) {
        atoms.push_back(static_cast<int32_t>(n));
      }
    }
    if (atoms.size() > MaxSeriesRuns) {
      error = "--atoms: the list has more than " + std::to_string(MaxSeriesRuns) + " atom counts";
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return atoms;
}

std::optional<Share> ParseShare(std::string_view text, std::string& error) {
  const size_t slash = text.find('/');
  const std::optional<int64_t> k =
      slash == std::string_view::npos ? std::nullopt : Whole(text.substr(0, slash));
  const std::optional<int64_t> n = k ? Whole(text.substr(slash + 1)) : std::nullopt;
  // n is set only if k was read, so testing n first makes it valid to read both.
  if (!n || *k < 1 || *n < 1 || *k > *n || *n > MaxSeriesRuns) {
    error = "--part takes K/N, share K of N with 1 <= K <= N <= " + std::to_string(MaxSeriesRuns) +
            ", not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return Share{*k, *n};
}

// Counts 500 and 1000 with first seed 7 and repeat 2 give 500/7, 500/8, 1000/7, 1000/8: every
// count uses the same seeds. A seed past 4294967295 goes on from 0. repeat must not be negative,
// as reserve takes it unsigned.
std::vector<PlannedRun> SeriesRuns(const std::vector<int32_t>& atoms, uint32_t firstSeed, int64_t repeat) {
  std::vector<PlannedRun> runs;
  runs.reserve(atoms.size() * static_cast<size_t>(repeat));
  for (int32_t n : atoms) {
    for (int64_t r = 0; r < repeat; ++r) runs.push_back({n, static_cast<uint32_t>(firstSeed + r)});
  }
  return runs;
}

// Each share ends where the next begins, so no run is lost or made twice: 10 runs in 3 shares give
// 0 to 3, 3 to 6 and 6 to 10. With more shares than runs some are empty.
RunRange ShareOf(int64_t runs, Share share) {
  // Share k begins at floor((k - 1) * runs / n); runs and n are at most 10^6, so no overflow.
  return {(share.k - 1) * runs / share.n, share.k * runs / share.n};
}

}  // namespace protarion

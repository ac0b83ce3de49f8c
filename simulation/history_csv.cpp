// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_csv.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "history.h"

namespace protarion {
namespace {

void Append(std::string& text, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(digits, end);
}

// The next field of a row, up to a comma or the row's end; the row keeps what follows the comma.
std::string_view NextField(std::string_view& row) {
  const size_t comma = row.find(',');
  const std::string_view field = row.substr(0, comma);
  row.remove_prefix(comma == std::string_view::npos ? row.size() : comma + 1);
  return field;
}

// A whole decimal number from lowest to highest, digits only.
bool ReadWhole(std::string_view field, int64_t lowest, int64_t highest, int64_t& value) {
  if (field.empty() || field.size() > 18 || field.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return lowest <= value && value <= highest;
}

}  // namespace

bool LoadHistoryCsv(std::string_view text, std::string& error) {
  std::vector<int32_t> h(1, 0);
  std::vector<int32_t> he4(1, 0);
  std::vector<int32_t> d(1, 0);
  std::vector<int32_t> he3(1, 0);
  int64_t line = 0;
  size_t columns = 0;
  while (!text.empty()) {
    ++line;
    const size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (row.ends_with('\r')) row.remove_suffix(1);
    const std::string where = "line " + std::to_string(line) + ": ";
    if (line == 1) {
      if (row != "second,H,He4" && row != "second,H,He4,D,He3") {
        error = where + "the header is neither second,H,He4 nor second,H,He4,D,He3";
        return false;
      }
      columns = row.size() > 12 ? 5 : 3;
      continue;
    }
    const int64_t second = line - 1;
    if (second > MaxHistoryRows) {
      error = where + "more than " + std::to_string(MaxHistoryRows) + " samples";
      return false;
    }
    if (static_cast<size_t>(std::count(row.begin(), row.end(), ',')) + 1 != columns) {
      error = where + "a row should have " + std::to_string(columns) + " fields";
      return false;
    }
    int64_t values[5] = {};
    for (size_t k = 0; k < columns; ++k) {
      const std::string_view field = NextField(row);
      const bool ok = k == 0 ? ReadWhole(field, second, second, values[0])
                             : ReadWhole(field, 0, MaxSavedCount, values[k]);
      if (!ok) {
        error = where + (k == 0 ? "the second should be " + std::to_string(second)
                                : "a count should be a whole number from 0 to " + std::to_string(MaxSavedCount));
        return false;
      }
    }
    h.push_back(static_cast<int32_t>(values[1]));
    he4.push_back(static_cast<int32_t>(values[2]));
    d.push_back(static_cast<int32_t>(values[3]));
    he3.push_back(static_cast<int32_t>(values[4]));
  }
  if (line == 0) {
    error = "line 1: the file is empty";
    return false;
  }
  const auto count = static_cast<int32_t>(h.size() - 1);
  // The history keeps at least its usual slots, as after ResetHistory.
  h.resize(std::max<size_t>(h.size(), HistorySlots), 0);
  he4.resize(h.size(), 0);
  d.resize(h.size(), 0);
  he3.resize(h.size(), 0);
  HistoryH = std::move(h);
  HistoryHe4 = std::move(he4);
  HistoryD = std::move(d);
  HistoryHe3 = std::move(he3);
  HistoryCount = count;
  return true;
}

std::string HistoryCsv() {
  std::string text = "second,H,He4,D,He3\n";
  // Sample k is taken k seconds after the start; a history that cannot hold every sample
  // gives what it holds.
  const int64_t last = std::min<int64_t>(HistoryCount, static_cast<int64_t>(HistoryH.size()) - 1);
  // D and He3 grow with H and He4 in RecordSample; a slot one of them lacks reads as 0.
  const auto at = [](const std::vector<int32_t>& counts, int64_t k) {
    return k < static_cast<int64_t>(counts.size()) ? counts[static_cast<size_t>(k)] : 0;
  };
  for (int64_t k = 1; k <= last; ++k) {
    Append(text, k);
    text += ',';
    Append(text, HistoryH[k]);
    text += ',';
    Append(text, HistoryHe4[k]);
    text += ',';
    Append(text, at(HistoryD, k));
    text += ',';
    Append(text, at(HistoryHe3, k));
    text += '\n';
  }
  return text;
}

}  // namespace protarion

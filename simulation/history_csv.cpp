// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_csv.h"

#include <algorithm>
#include <charconv>

#include "history.h"

namespace protarion {
namespace {

void Append(std::string& text, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(digits, end);
}

}  // namespace

std::string HistoryCsv() {
  std::string text = "second,H,He4\n";
  // Sample k is taken k seconds after the start; a history that cannot hold every sample
  // gives what it holds.
  const int64_t last = std::min<int64_t>(HistoryCount, static_cast<int64_t>(HistoryH.size()) - 1);
  for (int64_t k = 1; k <= last; ++k) {
    Append(text, k);
    text += ',';
    Append(text, HistoryH[k]);
    text += ',';
    Append(text, HistoryHe4[k]);
    text += '\n';
  }
  return text;
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history.h"

#include <cstddef>

#include "particle_store.h"

namespace protarion {

// Sampling never stops, so a run left open for more than three hours takes sample 10801 and
// beyond. Rather than dropping samples or writing past the end, the history grows: RecordSample
// appends a slot when the next sample has none, and ResetHistory brings both back to HistorySlots.
std::vector<int32_t> HistoryH(HistorySlots, 0);
std::vector<int32_t> HistoryHe4(HistorySlots, 0);
std::vector<int32_t> HistoryD(HistorySlots, 0);
std::vector<int32_t> HistoryHe3(HistorySlots, 0);
int32_t HistoryCount = 0;

void ResetHistory() {
  HistoryH.assign(HistorySlots, 0);
  HistoryHe4.assign(HistorySlots, 0);
  HistoryD.assign(HistorySlots, 0);
  HistoryHe3.assign(HistorySlots, 0);
  HistoryCount = 0;
}

void RecordSample() {
  ++HistoryCount;
  if (static_cast<std::size_t>(HistoryCount) >= HistoryH.size()) {
    HistoryH.resize(static_cast<std::size_t>(HistoryCount) + 1, 0);
    HistoryHe4.resize(static_cast<std::size_t>(HistoryCount) + 1, 0);
    HistoryD.resize(static_cast<std::size_t>(HistoryCount) + 1, 0);
    HistoryHe3.resize(static_cast<std::size_t>(HistoryCount) + 1, 0);
  }
  HistoryH[HistoryCount] = H.Count;
  HistoryHe4[HistoryCount] = He4.Count;
  HistoryD[HistoryCount] = D.Count;
  HistoryHe3[HistoryCount] = He3.Count;
}

}  // namespace protarion

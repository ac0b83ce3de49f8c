// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The population history: the counts sampled once a second, slot k for sample k (1-based). The
// chart shows H and He4; D and He3 are kept beside them for the saved history.
#include <cstdint>
#include <vector>

namespace protarion {

inline constexpr int32_t HistorySlots = 10801;

extern std::vector<int32_t> HistoryH;
extern std::vector<int32_t> HistoryHe4;
extern std::vector<int32_t> HistoryD;
extern std::vector<int32_t> HistoryHe3;
extern int32_t HistoryCount;

void ResetHistory();
void RecordSample();

}  // namespace protarion

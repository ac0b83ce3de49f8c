// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of the current run as CSV text: the header "second,H,He4", then one row per
// sample. Numbers are plain ASCII digits whatever the locale.
#include <string>

namespace protarion {

std::string HistoryCsv();

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-point label text for the chart axes.
#include <cstdint>
#include <string>

namespace protarion {

// value with exactly `decimals` digits after a "." (none and no point for 0), at least one digit
// before it, no padding and no grouping, whatever the C, C++ or toolkit locale says. Rounded half away
// from zero at the last digit written, judged on the double's exact binary value: 2.5 gives "3",
// but 1.005 (really 1.00499999999999989...) gives "1.00" with two decimals. A leading "-" marks a
// negative result; a value that rounds to zero is written without it. Non-finite values give
// "NAN", "INF" or "-INF". decimals below 0 count as 0, above 1074 as 1074 (a double has no
// non-zero digit beyond the 1074th).
std::string FormatFixed(double value, int32_t decimals);

}  // namespace protarion

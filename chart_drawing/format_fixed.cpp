// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_fixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace protarion {

namespace {

// Every double is an exact decimal with at most this many digits after the point.
constexpr int32_t MaxExactDecimals = 1074;

// The exact decimal expansion of |value| ("digits.digits"), locale-free.
std::string ExactMagnitude(double magnitude) {
  std::string text(320 + MaxExactDecimals, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::fixed, MaxExactDecimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

}  // namespace

std::string FormatFixed(double value, int32_t decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  decimals = std::clamp(decimals, 0, MaxExactDecimals);

  const std::string exact = ExactMagnitude(std::fabs(value));
  const std::size_t point = exact.find('.');
  // Keep the integer digits and `decimals` fraction digits; the next digit decides the rounding,
  // and since the expansion is exact, a 5 there means at least half a unit: round away from zero.
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  const bool roundUp = exact[point + 1 + decimals] >= '5';
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }

  const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
  std::string text = digits.substr(0, integerDigits);
  if (decimals > 0) text += '.' + digits.substr(integerDigits);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) text.insert(text.begin(), '-');
  return text;
}

}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_fixed.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace protarion {

namespace {

// Every double is an exact decimal with at most this many digits after the point.
constexpr int32_t MaxExactDecimals = 1074;

// Decimal digits, most significant first, times a small factor.
void MultiplyDigits(std::string& digits, int factor) {
  int carry = 0;
  for (size_t k = digits.size(); k-- > 0;) {
    const int product = (digits[k] - '0') * factor + carry;
    digits[k] = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  for (; carry > 0; carry /= 10) digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
}

// The exact decimal expansion of a finite magnitude >= 0 ("digits.digits", MaxExactDecimals
// digits after the point), locale-free. A double is m * 2^e with a whole m: for e < 0 that is
// m * 5^-e shifted -e places to the right.
std::string ExactMagnitude(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while (mantissa != 0 && mantissa % 2 == 0) {
    mantissa /= 2;
    ++exponent;
  }
  std::string digits = std::to_string(mantissa);
  for (; exponent > 0; --exponent) MultiplyDigits(digits, 2);
  const size_t shift = static_cast<size_t>(-exponent);
  for (size_t k = 0; k < shift; ++k) MultiplyDigits(digits, 5);
  if (digits.size() <= shift) digits.insert(0, shift + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - shift) + '.' + digits.substr(digits.size() - shift);
  text.append(static_cast<size_t>(MaxExactDecimals) - shift, '0');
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

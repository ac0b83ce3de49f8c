// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "format_fixed.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "german_locale.h"

namespace protarion {
namespace {

struct FormatCase {
  double value;
  int decimals;
  const char* text;
};

const FormatCase Cases[] = {
    // Whole-number labels: halves round away from zero, never to even.
    {0, 0, "0"},
    {0.25, 0, "0"},
    {0.5, 0, "1"},
    {0.75, 0, "1"},
    {1.5, 0, "2"},
    {2.5, 0, "3"},
    {12.5, 0, "13"},
    {300, 0, "300"},
    {10800, 0, "10800"},
    {1234567, 0, "1234567"},  // no grouping
    {-0.5, 0, "-1"},
    {-2.5, 0, "-3"},
    {-12.4, 0, "-12"},
    {-0.4, 0, "0"},  // rounds to zero: no sign
    {-0.0, 0, "0"},
    {9.5, 0, "10"},       // carry into a new digit
    {99.96, 1, "100.0"},  // 99.95999... still rounds up at the first decimal
    // Decimals: exactly as many digits as asked, judged on the exact binary value.
    {0.125, 2, "0.13"},  // exactly representable tie: away from zero
    {-0.125, 2, "-0.13"},
    {1.005, 2, "1.00"},  // really 1.00499999999999989...
    {2.675, 2, "2.67"},  // really 2.67499999999999982...
    {1.015, 2, "1.01"},  // really 1.01499999999999990...
    {0.05, 1, "0.1"},    // really 0.05000000000000000277...
    {3, 3, "3.000"},
    {-7.25, 1, "-7.3"},
    {0.001, 2, "0.00"},
    {-0.004, 2, "0.00"},
    {1e20, 0, "100000000000000000000"},
    {2.5, -1, "3"},  // negative decimals count as 0
};

TEST(FormatFixed, RoundsHalfAwayFromZeroWithAPoint) {
  for (const FormatCase& c : Cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text)
        << c.value << " with " << c.decimals << " decimals";
}

TEST(FormatFixed, NonFiniteValuesHaveAWord) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 0), "NAN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "INF");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 0), "-INF");
}

TEST(FormatFixed, LargestDoubleAndSmallestSubnormalAreExact) {
  const std::string largest = FormatFixed(std::numeric_limits<double>::max(), 0);
  EXPECT_EQ(largest.size(), 309);
  EXPECT_TRUE(largest.starts_with("17976931348623157"));
  const std::string tiny = FormatFixed(std::numeric_limits<double>::denorm_min(), 1074);
  EXPECT_EQ(tiny.size(), 2 + 1074);
  EXPECT_TRUE(tiny.ends_with("5")) << "4.94...e-324 written out ends in a 5";
}

// A comma as decimal separator in the C++ global locale.
struct CommaNumpunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

bool SetGermanCLocale() {
  const std::optional<std::string> folder = testing::GermanLocaleFolder();
  return folder && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    cLocale_ = SetGermanCLocale();
    std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    QLocale::setDefault(QLocale::c());
  }
  bool cLocale_ = false;
};

TEST_F(GermanLocale, KeepsThePointAndNoGrouping) {
  if (cLocale_) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 2.5);
    EXPECT_STREQ(printed, "2,5") << "the C locale really is German";
  } else {
    std::fprintf(stderr, "de_DE.UTF-8 unavailable: checking under the C++ and Qt locales only\n");
  }
  EXPECT_EQ(QLocale().toString(2.5, 'f', 1), "2,5");
  EXPECT_EQ(FormatFixed(2.5, 1), "2.5");
  EXPECT_EQ(FormatFixed(-1234.567, 2), "-1234.57");
  EXPECT_EQ(FormatFixed(12345, 0), "12345");
  EXPECT_EQ(FormatFixed(12.5, 0), "13");
}

}  // namespace
}  // namespace protarion

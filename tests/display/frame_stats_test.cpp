// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_stats.h"

#include <gtest/gtest.h>

#include <clocale>

#include "german_locale.h"

namespace protarion {
namespace {

// The window prints the line after Qt has set the C locale from the environment; a German one
// must not turn the point into a comma.
TEST(FrameStatsTest, OneLineWithFramesCpuCountsAndAimInEveryLocale) {
  ASSERT_TRUE(testing::GermanLocaleFolder())
      << "de_DE.UTF-8 cannot be made: scripts/setup-deps.sh installs locales";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    EXPECT_EQ(FormatStatsLine({.framesMade = 61,
                               .framesPresented = 60,
                               .cpuPercent = 3.26,
                               .h = 4990,
                               .d = 3,
                               .he3 = 1,
                               .he4 = 0,
                               .aim = 7.5}),
              "frames 61 presented 60 cpu 3.3% H 4990 D 3 He3 1 He4 0 aim 7.5")
        << locale;
    EXPECT_EQ(FormatStatsLine({.framesMade = 900}), "frames 900 presented 0 cpu 0.0% H 0 D 0 He3 0 He4 0 aim max")
        << "unpaced";
  }
  std::setlocale(LC_ALL, "C");
}

TEST(FrameStatsTest, OnlyTheValueOneAsksForTheLines) {
  EXPECT_TRUE(StatsRequested("1"));
  for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes", "1 "}) {
    EXPECT_FALSE(StatsRequested(value)) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace protarion

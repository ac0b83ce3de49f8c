#include "frame_stats.h"

#include <gtest/gtest.h>

namespace protarion {
namespace {

TEST(FrameStatsTest, OneLineWithFramesCpuAndTheFourCounts) {
  EXPECT_EQ(FormatStatsLine({.framesMade = 61,
                             .framesPresented = 60,
                             .cpuPercent = 3.26,
                             .h = 4990,
                             .d = 3,
                             .he3 = 1,
                             .he4 = 0}),
            "frames 61 presented 60 cpu 3.3% H 4990 D 3 He3 1 He4 0");
}

TEST(FrameStatsTest, OnlyTheValueOneAsksForTheLines) {
  EXPECT_TRUE(StatsRequested("1"));
  for (const char* value : {static_cast<const char*>(nullptr), "", "0", "yes", "1 "}) {
    EXPECT_FALSE(StatsRequested(value)) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace protarion

// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "history.h"

namespace protarion {
namespace {

// Checks that the history survives a trip through CSV text and that bad text is refused without
// touching it. The tests write the global history arrays directly: samples sit in slots 1 to
// HistoryCount, and a row's first field is its slot number. HistoryCsv() turns the arrays into
// text, and LoadHistoryCsv() fills them from text or returns false with an error. As this state is
// global, the fixture clears it after each test.
class HistoryCsvReading : public testing::Test {
 protected:
  void TearDown() override { ResetHistory(); }
};

TEST_F(HistoryCsvReading, ASavedHistoryComesBackAsItWasSaved) {
  ResetHistory();
  HistoryCount = 3;
  HistoryH[1] = 3000, HistoryH[2] = 2875, HistoryH[3] = 12;
  HistoryHe4[1] = 150, HistoryHe4[2] = 1150, HistoryHe4[3] = 1499;
  HistoryD[1] = 6, HistoryD[2] = 0, HistoryD[3] = 45;
  HistoryHe3[1] = 3, HistoryHe3[2] = 1001, HistoryHe3[3] = 0;
  const std::string saved = HistoryCsv();
  // A round trip alone would still pass if writing and reading swapped the same two columns, so
  // the exact text is pinned too.
  EXPECT_EQ(saved, "second,H,He4,D,He3\n1,3000,150,6,3\n2,2875,1150,0,1001\n3,12,1499,45,0\n");
  // Emptying the arrays first means that the values compared below can only come from the text.
  ResetHistory();
  std::string error;
  ASSERT_TRUE(LoadHistoryCsv(saved, error)) << error;
  EXPECT_EQ(HistoryCsv(), saved);
  EXPECT_EQ(HistoryH.size(), static_cast<size_t>(HistorySlots));
}

TEST_F(HistoryCsvReading, AcceptsTheFiveColumnFormCrLfAndAMissingLastNewline) {
  struct Case {
    const char* text;
    int32_t count, lastH, lastHe4, lastD, lastHe3;
  };
  // The three-column form of the first saved histories has no D and He3: they read as 0.
  const Case cases[] = {
      {"second,H,He4,D,He3\n1,3000,150,6,3\n2,2000,160,7,4\n", 2, 2000, 160, 7, 4},
      {"second,H,He4\r\n1,3000,150\r\n2,5,6\r\n", 2, 5, 6, 0, 0},
      {"second,H,He4\n1,3000,150\n2,5,6", 2, 5, 6, 0, 0},
      {"second,H,He4\n", 0, 0, 0, 0, 0},
      {"second,H,He4", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetHistory();
    std::string error;
    ASSERT_TRUE(LoadHistoryCsv(c.text, error)) << c.text << ": " << error;
    EXPECT_EQ(HistoryCount, c.count) << c.text;
    // With a header alone the count is 0, so these checks look at slot 0, which must hold 0.
    EXPECT_EQ(HistoryH[c.count], c.lastH) << c.text;
    EXPECT_EQ(HistoryHe4[c.count], c.lastHe4) << c.text;
    EXPECT_EQ(HistoryD[c.count], c.lastD) << c.text;
    EXPECT_EQ(HistoryHe3[c.count], c.lastHe3) << c.text;
  }
}

TEST_F(HistoryCsvReading, RefusesWhatIsNoSavedHistoryAndKeepsTheHistory) {
  struct Case {
    std::string text;
    const char* error;
  };
  // The texts are std::string so that the 13-byte header, 12 characters and a NUL, keeps its last
  // byte. 1000001 fits an int32_t and is still refused, so the limit is on the value, not the
  // type. With two \r before the \n, one goes with the line end and the other spoils the last
  // count.
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"run,frame,H,D,He3,He4\n1,1,3000,6,3,150\n", "line 1: the header is neither"},
      {"second,H,He4,D\n1,2,3,4\n", "line 1: the header is neither"},
      {"Second,H,He4\n", "line 1: the header is neither"},
      {std::string("second,H,He4\0", 13) + "\n", "line 1: the header is neither"},
      {"second,H,He4\n2,3000,150\n", "line 2: the second should be 1"},
      {"second,H,He4\n1,3000,150\n1,3000,150\n", "line 3: the second should be 2"},
      {"second,H,He4\n1,3000\n", "line 2: a row should have 3 fields"},
      {"second,H,He4\n1,3000,150,\n", "line 2: a row should have 3 fields"},
      {"second,H,He4\n1,3000,150,6,3\n", "line 2: a row should have 3 fields"},
      {"second,H,He4,D,He3\n1,3000,150\n", "line 2: a row should have 5 fields"},
      {"second,H,He4\n1,3000,150\n\n", "line 3: a row should have 3 fields"},
      {"second,H,He4\n1,-5,150\n", "line 2: a count should be"},
      {"second,H,He4\n1,+5,150\n", "line 2: a count should be"},
      {"second,H,He4\n1, 5,150\n", "line 2: a count should be"},
      {"second,H,He4\n1,5.0,150\n", "line 2: a count should be"},
      {"second,H,He4\n1,1000001,150\n", "line 2: a count should be"},
      {"second,H,He4\n1,99999999999999999999999,150\n", "line 2: a count should be"},
      {"second,H,He4\n1,5,\n", "line 2: a count should be"},
      {"second,H,He4,D,He3\n1,3000,150,x,3\n", "line 2: a count should be"},
      {"second,H,He4\n1,3000,150\r\r\n", "line 2: a count should be"},
  };
  for (const Case& c : cases) {
    ResetHistory();
    HistoryCount = 1;
    // Some texts have a good first row with H at 3000 before the bad one; storing rows while
    // parsing would overwrite this 42.
    HistoryH[1] = 42;
    std::string error;
    EXPECT_FALSE(LoadHistoryCsv(c.text, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(HistoryCount, 1) << c.text;
    EXPECT_EQ(HistoryH[1], 42) << c.text;
  }
}

TEST_F(HistoryCsvReading, RefusesMoreRowsThanTheBound) {
  std::string text = "second,H,He4\n";
  text.reserve(static_cast<size_t>(MaxHistoryRows + 2) * 16);
  for (int64_t k = 1; k <= MaxHistoryRows + 1; ++k) text += std::to_string(k) + ",1,2\n";
  std::string error;
  EXPECT_FALSE(LoadHistoryCsv(text, error));
  EXPECT_EQ(error, "line " + std::to_string(MaxHistoryRows + 2) + ": more than " +
                       std::to_string(MaxHistoryRows) + " samples");
  EXPECT_LT(static_cast<int64_t>(text.size()), MaxHistoryCsvBytes) << "the rows' bound comes first";
}

}  // namespace
}  // namespace protarion

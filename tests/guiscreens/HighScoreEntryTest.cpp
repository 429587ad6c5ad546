/*
 * Checks how a score enters the high-score table and how an entry is printed as a line. The
 * parameterised test takes a new default table for each case and compares the returned index and
 * the full column of points. The plain tests add what points alone cannot show: names that stay
 * with their scores, repeated entries and the text of a line.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "game/KSHighScoreEntry.h"

namespace {

using TTable = std::array<THighScore, HighScoreCount>;

// Falls from 10000 to 0, so 1 is the lowest score that gets in, and it pushes F out.
TTable DefaultTable() {
  return {THighScore{"A", 10000}, THighScore{"B", 5000}, THighScore{"C", 1000},
          THighScore{"D", 500},   THighScore{"E", 100},  THighScore{"F", 0}};
}

std::array<int, HighScoreCount> PointsOf(const TTable& table) {
  std::array<int, HighScoreCount> points{};
  for (std::size_t i = 0; i < table.size(); ++i) points[i] = table[i].Points;
  return points;
}

}  // namespace

struct TEntryCase {
  int Points;
  // -1 when the score does not enter.
  int ExpectedIndex;
  std::array<int, HighScoreCount> ExpectedPoints;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TEntryCase.
void PrintTo(const TEntryCase& c, std::ostream* out) { *out << c.Points << " points"; }

class GuiHighScoreEntry : public testing::TestWithParam<TEntryCase> {};

TEST_P(GuiHighScoreEntry, EntersAtTheBestPlaceWithLowerPoints) {
  TTable table = DefaultTable();
  const TEntryCase& c = GetParam();
  EXPECT_EQ(EnterHighScore(table, "New", c.Points), c.ExpectedIndex);
  EXPECT_EQ(PointsOf(table), c.ExpectedPoints);
  // Cast to std::size_t, -1 would be a huge index.
  if (c.ExpectedIndex >= 0) {
    EXPECT_EQ(table[static_cast<std::size_t>(c.ExpectedIndex)].Name, "New");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuiHighScoreEntry,
    testing::Values(TEntryCase{20000, 0, {20000, 10000, 5000, 1000, 500, 100}},   // new best
                    TEntryCase{2000, 2, {10000, 5000, 2000, 1000, 500, 100}},     // middle; 0 drops out
                    TEntryCase{5000, 2, {10000, 5000, 5000, 1000, 500, 100}},     // a tie goes below
                    TEntryCase{1, 5, {10000, 5000, 1000, 500, 100, 1}},           // beats only the last
                    TEntryCase{0, -1, {10000, 5000, 1000, 500, 100, 0}},          // beats nothing
                    TEntryCase{-5, -1, {10000, 5000, 1000, 500, 100, 0}}));

TEST(GuiHighScoreEntryTable, ZeroNeverEntersAFullTableOfPositiveScores) {
  TTable table = {THighScore{"A", 6}, THighScore{"B", 5}, THighScore{"C", 4},
                  THighScore{"D", 3}, THighScore{"E", 2}, THighScore{"F", 1}};
  const TTable before = table;
  EXPECT_EQ(EnterHighScore(table, "Zero", 0), -1);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Name, before[i].Name);
    EXPECT_EQ(table[i].Points, before[i].Points);
  }
}

TEST(GuiHighScoreEntryTable, EnteringTheSameScoreTwiceTakesTwoPlaces) {
  TTable table = DefaultTable();
  EXPECT_EQ(EnterHighScore(table, "Ann", 700), 3);
  // The first 700 went above D's 500 at index 3. The second ties with it and goes below, to index
  // 4. F and then E have dropped out.
  EXPECT_EQ(EnterHighScore(table, "Ann", 700), 4);
  EXPECT_EQ(PointsOf(table), (std::array<int, HighScoreCount>{10000, 5000, 1000, 700, 700, 500}));
  EXPECT_EQ(table[2].Name, "C");  // the entries above are untouched
  EXPECT_EQ(table[5].Name, "D");  // and the moved ones keep their names
}

TEST(GuiHighScoreEntryTable, LineShowsRankNameAndPoints) {
  EXPECT_EQ(HighScoreLine(0, THighScore{"Ada", 1234}), "1. Ada   1234");
  // The rank is the index plus one, and an empty name still keeps the spaces around it.
  EXPECT_EQ(HighScoreLine(5, THighScore{"", 0}), "6.    0");
}

#include <gtest/gtest.h>

#include <vector>

#include "render/terminator.h"

namespace {

std::vector<SHORT> Terminator(SHORT cols, SHORT rows, double declination) {
  std::vector<SHORT> table(rows, 12345);
  ComputeTerminator(table.data(), cols, rows, declination);
  return table;
}

// Expects every row of [first, last] to hold `value`.
void ExpectRows(const std::vector<SHORT>& table, int first, int last, SHORT value, const char* name) {
  for (int row = first; row <= last; ++row) {
    EXPECT_EQ(table[row], value) << name << ": row " << row;
  }
}

TEST(Terminator, NorthernSummerOnTheColourGrid) {
  const auto t = Terminator(620, 310, 23.44);
  ExpectRows(t, 0, 40, 620, "polar day");
  EXPECT_TRUE(t[41] < 620 && t[41] > 0) << "row 41 = " << t[41];
  EXPECT_EQ(t[269], 2);
  ExpectRows(t, 270, 309, -1, "polar night");
  EXPECT_NEAR(t[155], 310, 16) << "the equator is lit about half way round";
}

TEST(Terminator, SouthernSummerMirrorsIt) {
  const auto t = Terminator(620, 310, -23.44);
  ExpectRows(t, 0, 39, -1, "polar night");
  ExpectRows(t, 269, 309, 620, "polar day");
}

TEST(Terminator, DeclinationOfTheFirstDayOf2000) {
  const auto t = Terminator(620, 310, -23.0332631);
  ExpectRows(t, 0, 38, -1, "polar night");
  ExpectRows(t, 270, 309, 620, "polar day");
}

TEST(Terminator, SmallGridOfAnOutlinePlacement) {
  const auto t = Terminator(321, 161, 23.44);
  ExpectRows(t, 0, 20, 321, "polar day");
  ExpectRows(t, 140, 160, -1, "polar night");
}

TEST(Terminator, EquinoxStoresNothingOutsideTheTable) {
  std::vector<SHORT> guarded(310 + 2, 777);
  ComputeTerminator(guarded.data() + 1, 620, 310, 0.0);
  EXPECT_EQ(guarded.front(), 777);
  EXPECT_EQ(guarded.back(), 777);
  EXPECT_EQ(guarded[1], 620) << "row 0 is where the polar-day walk starts";
  for (int row = 1; row < 308; ++row) {
    EXPECT_GE(guarded[1 + row], 0) << "row " << row << " is lit at the equinox";
  }
  // The last point lies just past the pole, where the longitude turns
  // negative: the interpolation then leaves the southernmost rows below 0,
  // which the shading draws as night.
  EXPECT_LT(guarded[1 + 308], 0);
  EXPECT_EQ(guarded[1 + 309], -1);
}

TEST(Terminator, LitSpansAreEvenExceptWholeRows) {
  for (double declination : {-23.44, -10.0, 0.5, 12.0, 23.44}) {
    const auto t = Terminator(620, 310, declination);
    for (int row = 0; row < 310; ++row) {
      if (t[row] >= 0 && t[row] != 620) {
        EXPECT_EQ(t[row] % 2, 0) << "declination " << declination << " row " << row;
      }
      EXPECT_LE(t[row], 620);
      EXPECT_GE(t[row], -1);
    }
  }
}

}  // namespace

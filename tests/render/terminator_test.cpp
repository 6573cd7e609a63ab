#include <gtest/gtest.h>

#include <string>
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

// Rows beyond the terminator's extreme latitude: polar day on the summer
// side, polar night on the winter side, on either grid.
TEST(Terminator, PolarDayAndNightRows) {
  const struct {
    const char* name;
    SHORT cols, rows;
    double declination;
    int day_first, day_last, night_first, night_last;
  } cases[] = {
      {"southern summer", 620, 310, -23.44, 269, 309, 0, 39},
      {"the first day of 2000", 620, 310, -23.0332631, 270, 309, 0, 38},
      {"a 320 by 160 outline placement", 321, 161, 23.44, 0, 20, 140, 160},
  };
  for (const auto& c : cases) {
    const auto t = Terminator(c.cols, c.rows, c.declination);
    const std::string name = std::string(c.name) + ", declination " + std::to_string(c.declination);
    ExpectRows(t, c.day_first, c.day_last, c.cols, (name + ": polar day").c_str());
    ExpectRows(t, c.night_first, c.night_last, -1, (name + ": polar night").c_str());
  }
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

/*
 * Checks where PlaceMap puts the map for given draws, and which grid column NoonColumn gives for
 * the sun's position. Each function is tested twice: a table pins exact results, then a sweep
 * checks that the limits hold between those points. The placement table runs as one parameterised
 * test per row, while the noon table is a plain loop that names the failing case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "render/map_placement.h"
#include "tests/support/case_name.h"

namespace {

// The draws run from 0 to 32767, r1 moving the map across and r2 down. In the full HD case 32767
// and 0 give the right edge and the top.
struct PlacementCase {
  const char* name;
  SHORT cx, cy, lineHeight, r1, r2;
  MapPlacement expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PlacementCase.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The VGA map is 320 by 160, so its left edge can lie from 0 to 319 and its top from 16 to 319.
// The middle draws take half of each range, cut down: 159, and 16 + 151 = 167.
const PlacementCase kPlacements[] = {
    {"VGA, middle draws", 640, 480, 16, 16384, 16384, {159, 167, 479, 327}},
    {"VGA, largest draws", 640, 480, 16, 32767, 32767, {319, 319, 639, 479}},
    {"VGA, zero draws", 640, 480, 16, 0, 0, {0, 16, 320, 176}},
    {"wide screen limited by height, zero", 1280, 480, 16, 0, 0, {0, 16, 464, 248}},
    {"wide screen limited by height, largest", 1280, 480, 16, 32767, 32767, {815, 247, 1279, 479}},
    {"full HD", 1920, 1080, 16, 32767, 0, {959, 16, 1919, 496}},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FollowsTheFormula) {
  const PlacementCase& c = GetParam();
  const MapPlacement p = PlaceMap(c.cx, c.cy, c.lineHeight, c.r1, c.r2);
  EXPECT_EQ(p.left, c.expected.left) << c.name;
  EXPECT_EQ(p.top, c.expected.top) << c.name;
  EXPECT_EQ(p.right, c.expected.right) << c.name;
  EXPECT_EQ(p.bottom, c.expected.bottom) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(kPlacements),
                         lum::test::ByCaseName{});

TEST(Placement, MapAndBandStayInsideTheClientArea) {
  // The bound keeps r + 97 within a SHORT.
  for (SHORT r = 0; r <= 32767 - 97; r = static_cast<SHORT>(r + 97)) {
    const MapPlacement p = PlaceMap(1024, 768, 16, r, static_cast<SHORT>(32767 - r));
    ASSERT_GE(p.left, 0);
    ASSERT_GE(p.top, 16);
    ASSERT_LE(p.right, 1023);
    ASSERT_LE(p.bottom, 767);
    ASSERT_EQ(p.bottom - p.top, (p.right - p.left) / 2);
  }
}

struct NoonCase {
  const char* name;
  double rightAscension, siderealHours;
  SHORT cols;
  SHORT expected;
};

// The longitude is the right ascension less 15 degrees for each sidereal hour, and column 0 lies
// at 180 west. For 270 and 24 that is 270 - 360 = -90, and (-90 + 180) / 360 * 620 = 155.
// Fractions are cut off, so just below 180 east gives 619, while 180 itself wraps to 0.
const NoonCase kNoonCases[] = {
    {"Greenwich noon", 0, 0, 620, 310},
    {"90 degrees west", 270, 24, 620, 155},
    {"180 degrees east wraps to column 0", 180, 0, 620, 0},
    {"first day of 2000 on the colour grid", 281.2921386, 18.6973534, 620, 311},
    {"first day of 2000 on a 321-column grid", 281.2921386, 18.6973534, 321, 161},
    {"just below 180 east stays in range", 180 - 1e-13, 0, 620, 619},
};

TEST(NoonColumn, Cases) {
  for (const NoonCase& c : kNoonCases) {
    EXPECT_EQ(NoonColumn(c.rightAscension, c.siderealHours, c.cols), c.expected)
        << c.name << ": ra " << c.rightAscension << ", gmst " << c.siderealHours << ", cols " << c.cols;
  }
}

TEST(NoonColumn, AlwaysInsideTheGrid) {
  // Four full turns, negative angles included, at about 42 steps to a column.
  for (double lambda = -720; lambda <= 720; lambda += 0.0137) {
    const SHORT column = NoonColumn(lambda, 0, 620);
    ASSERT_GE(column, 0) << lambda;
    ASSERT_LT(column, 620) << lambda;
  }
}

}  // namespace

/*
 * Checks the two calculations behind the Moon icon with plain numbers and no drawing: where its
 * top left corner goes on the map, and which columns of a row are lit at a phase.
 */
#include <gtest/gtest.h>

#include "render/moon_geometry.h"

namespace {

// A map 320 wide and 160 high. Over Greenwich on the equator the point is (260, 130), and the
// icon's corner lies 16 left and 13 above it, at (244, 117).
const MapPlacement kPlacement = {100, 50, 420, 210};

struct PlaceCase {
  const char* name;
  double hourAngleEast;  // rightAscension - 15 * gmst, degrees
  double declination;
  SHORT x, y;
};

TEST(MoonIconPlace, Cases) {
  const PlaceCase cases[] = {
      {"over Greenwich on the equator", 0, 0, 244, 117},
      {"90 east, 28 north", 90, 28, 324, 92},
      {"180 east wraps to the left edge", 180, 0, 100 - 16, 117},
  };
  // A sidereal time other than zero makes the cases depend on the subtraction of 15 * gmst, here
  // 108.75 degrees.
  const double gmst = 7.25;
  for (const PlaceCase& c : cases) {
    SHORT x = 0, y = 0;
    MoonIconPlace(15 * gmst + c.hourAngleEast, c.declination, gmst, kPlacement, &x, &y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
  }
}

struct LitCase {
  const char* name;
  double phase;
  // Rows are counted from the disc's middle. At 0.6 the middle row's right end is 16 + 14 * cos(36
  // degrees) = 27.3, cut to 27.
  int rowOffset;
  SHORT left, right;
};

TEST(MoonLitColumns, Cases) {
  const LitCase cases[] = {
      {"first quarter, middle row", 0.25, 0, 16, 30},
      {"first quarter, top and bottom rows", 0.25, 13, 16, 21},
      {"waning gibbous, middle row", 0.6, 0, 2, 27},
      {"waning gibbous, top and bottom rows", 0.6, 13, 10, 20},
      {"full takes the waning rule and lights all", 0.5, 0, 2, 30},
      {"new: one column, middle row", 0.0, 0, 30, 30},
      {"new: one column, top and bottom rows", 0.0, 13, 21, 21},
  };
  for (const LitCase& c : cases) {
    SHORT left = 0, right = 0;
    MoonLitColumns(c.phase, c.rowOffset, &left, &right);
    EXPECT_EQ(left, c.left) << c.name << ": phase " << c.phase << ", offset " << c.rowOffset;
    EXPECT_EQ(right, c.right) << c.name << ": phase " << c.phase << ", offset " << c.rowOffset;
  }
}

}  // namespace

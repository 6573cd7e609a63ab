// Where the Sun mark stands: the map pixel that the point under the Sun
// falls in, its centre within half a pixel of the point.
#include <gtest/gtest.h>

#include "render/sun_mark.h"

namespace {

const MapPlacement kPlacement = {100, 50, 420, 210};  // W1 = 321, H1 = 161

TEST(SunMarkPlace, Cases) {
  const struct {
    const char* name;
    double hourAngleEast;  // rightAscension - 15 * gmst, degrees
    double declination;
    SHORT column, row;
  } cases[] = {
      {"over Greenwich on the equator", 0, 0, 260, 130},    // 160.5 and 80.5 pixels in
      {"90 east, 23.44 north", 90, 23.44, 340, 109},        // 240.75 and 59.53
      {"90 west, 23.44 south", -90, -23.44, 180, 151},      // 80.25 and 101.46
      {"180 east wraps to the left edge", 180, 0, 100, 130},
      {"just west of the date line", 179.9, 10, 420, 121},  // 320.9 and 71.5
  };
  const double gmst = 7.25;
  for (const auto& c : cases) {
    SHORT column = 0, row = 0;
    SunMarkPlace(15 * gmst + c.hourAngleEast, c.declination, gmst, kPlacement, &column, &row);
    EXPECT_EQ(column, c.column) << c.name;
    EXPECT_EQ(row, c.row) << c.name;
  }
}

}  // namespace

// Where a point of the Earth lands on the screen: on the shading's grid,
// the same pixel whether the Sun stands over it or the user's place is
// there, on the outline map and on the colour picture stretched or copied
// one to one, the map's edges and the poles included.
#include <gtest/gtest.h>

#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/earth_image.h"
#include "render/map_point.h"
#include "render/place_mark.h"
#include "render/saver_globals.h"
#include "render/sun_mark.h"

namespace lum::test {
namespace {

// The grids of the three maps: an outline map and a stretched picture of
// W1 by H1 = 321 by 161, and the picture's own 620 by 310.
enum Grid { kSmall, kPicture };

struct Map {
  const char* name;
  SHORT displayClass;
  MapPlacement placement;
  Grid grid;
  RECT extent;
};

const Map kMaps[] = {
    {"outline map of 320 by 160", 16, {10, 20, 330, 180}, kSmall, {10, 20, 331, 181}},
    {"colour picture stretched to 320 by 160", 256, {10, 20, 330, 180}, kSmall, {10, 20, 331, 181}},
    {"colour picture one to one", 256, {5, 30, 625, 340}, kPicture, {5, 30, 625, 340}},
};

struct PointCase {
  const char* name;
  double latitude, longitude;
  SHORT column[2], row[2];  // in the grid, for kSmall and kPicture
};

const PointCase kPoints[] = {
    {"Greenwich on the equator", 0.0, 0.0, {160, 310}, {80, 155}},
    {"180 west, 90 north: the first column and row", 90.0, -180.0, {0, 0}, {0, 0}},
    {"180 east, 90 north: the same meridian", 90.0, 180.0, {0, 0}, {0, 0}},
    {"180 west, 90 south: kept on the last row", -90.0, -180.0, {0, 0}, {160, 309}},
    {"180 east, 90 south", -90.0, 180.0, {0, 0}, {160, 309}},
    {"Berlin", 52.52, 13.405, {172, 333}, {33, 64}},
    {"just west of 180 east, the southern tropic", -23.44, 179.99, {320, 619}, {101, 195}},
    {"just east of 180 west, the northern tropic", 23.44, -179.99, {0, 0}, {59, 114}},
};

class MapPoint : public ::testing::Test {
 protected:
  MapPoint() : session_(Options()) {}
  static platform::headless::HeadlessOptions Options() {
    platform::headless::HeadlessOptions o;
    o.screen = {640, 400, 8};
    return o;
  }
  void SetUp() override {
    savedClass_ = DisplayClass;
    SaverInstance = platform::program_instance();
  }
  void TearDown() override {
    ReleaseMapResources();
    DisplayClass = savedClass_;
  }
  void Use(const Map& map) {
    DisplayClass = map.displayClass;
    if (map.displayClass == 256) {
      ASSERT_TRUE(LoadEarthImage()) << map.name;
    } else {
      ReleaseMapResources();
    }
  }
  platform::headless::HeadlessSession session_;
  SHORT savedClass_ = 0;
};

TEST_F(MapPoint, TheGridIsTheShadings) {
  for (const Map& map : kMaps) {
    Use(map);
    const RECT got = ShadingGridExtent(map.placement);
    EXPECT_TRUE(got.left == map.extent.left && got.top == map.extent.top && got.right == map.extent.right &&
                got.bottom == map.extent.bottom)
        << map.name << ": grid (" << got.left << ", " << got.top << ") to (" << got.right << ", " << got.bottom
        << "), expected (" << map.extent.left << ", " << map.extent.top << ") to (" << map.extent.right << ", "
        << map.extent.bottom << ")";
  }
}

TEST_F(MapPoint, TheSunMarkAndThePlaceMarkOfOnePointShareItsPixel) {
  const double gmst = 7.25;
  for (const Map& map : kMaps) {
    Use(map);
    for (const PointCase& p : kPoints) {
      const SHORT column = static_cast<SHORT>(map.placement.left + p.column[map.grid]);
      const SHORT row = static_cast<SHORT>(map.placement.top + p.row[map.grid]);
      SHORT placeX = -1, placeY = -1, sunX = -1, sunY = -1;
      PlaceMarkPixel(map.placement, p.latitude, p.longitude, &placeX, &placeY);
      SunMarkPlace(15 * gmst + p.longitude, p.latitude, gmst, map.placement, &sunX, &sunY);
      EXPECT_TRUE(placeX == column && placeY == row)
          << map.name << ", " << p.name << " (" << p.latitude << ", " << p.longitude << "): place mark on (" << placeX
          << ", " << placeY << "), expected (" << column << ", " << row << ")";
      EXPECT_TRUE(sunX == column && sunY == row)
          << map.name << ", " << p.name << " (" << p.latitude << ", " << p.longitude << "): Sun mark on (" << sunX
          << ", " << sunY << "), expected (" << column << ", " << row << ")";
    }
  }
}

TEST_F(MapPoint, TheSunMarkStandsOnTheNoonColumn) {
  // The outline map's grid is the placement's own W1 columns.
  Use(kMaps[0]);
  const MapPlacement& p = kMaps[0].placement;
  for (double longitude = -180.0; longitude < 180.0; longitude += 0.37) {
    const double gmst = 3.5;
    const double ra = 15 * gmst + longitude;
    SHORT x = -1, y = -1;
    SunMarkPlace(ra, 0.0, gmst, p, &x, &y);
    const SHORT noon = NoonColumn(ra, gmst, static_cast<SHORT>(p.right - p.left + 1));
    ASSERT_EQ(x, p.left + noon) << "Sun over longitude " << longitude;
  }
}

}  // namespace
}  // namespace lum::test

// The map's placement with room kept under it for a line: the same map,
// kept higher on the screen, made smaller only where the screen is too low.
#include <gtest/gtest.h>

#include "render/map_placement.h"

namespace {

// One screen and pair of draws, with the exact rectangle expected. The edges are inclusive pixel
// positions, so a map from 319 to 639 has a size of 320 but touches 321 columns.
struct RoomCase {
  const char* name;
  SHORT cx, cy, lineHeight, band, r1, r2;
  MapPlacement expected;
};

TEST(PlaceMapWithRoomBelow, KeepsTheBandFreeUnderTheMap) {
  // At the largest draws the VGA map ends at row 479 without a band and at 462 with one: 462, the
  // stretch's extra row and 16 rows of band reach 479. On the 50-row screen the top must stay at
  // 16 and the bottom at 32, so the height is 16 and the width 32.
  const RoomCase cases[] = {
      {"VGA, no band: as ever", 640, 480, 16, 0, 32767, 32767, {319, 319, 639, 479}},
      {"VGA, largest draws", 640, 480, 16, 16, 32767, 32767, {319, 302, 639, 462}},
      {"VGA, zero draws", 640, 480, 16, 16, 0, 0, {0, 16, 320, 176}},
      {"320 by 200, largest draws", 320, 200, 16, 16, 32767, 32767, {159, 102, 319, 182}},
      {"wide screen limited by height", 1280, 480, 16, 16, 32767, 32767, {815, 230, 1279, 462}},
      {"a screen too low for both bands: a smaller map", 200, 50, 16, 16, 32767, 32767, {167, 16, 199, 32}},
  };
  for (const RoomCase& c : cases) {
    const MapPlacement p = PlaceMap(c.cx, c.cy, c.lineHeight, c.r1, c.r2, c.band);
    EXPECT_EQ(p.left, c.expected.left) << c.name;
    EXPECT_EQ(p.top, c.expected.top) << c.name;
    EXPECT_EQ(p.right, c.expected.right) << c.name;
    EXPECT_EQ(p.bottom, c.expected.bottom) << c.name;
  }
}

TEST(PlaceMapWithRoomBelow, LeavesBothBandsInsideTheClientArea) {
  const SHORT sizes[][2] = {{320, 200}, {640, 480}, {1024, 768}, {1920, 1080}, {1280, 480}, {160, 120}};
  for (const auto& size : sizes) {
    const MapPlacement plain = PlaceMap(size[0], size[1], 16, 0, 0);
    // The bound keeps r + 89 within a SHORT. The second draw falls as the first rises, so the map
    // crosses the screen from corner to corner.
    for (SHORT r = 0; r <= 32767 - 89; r = static_cast<SHORT>(r + 89)) {
      const MapPlacement p = PlaceMap(size[0], size[1], 16, r, static_cast<SHORT>(32767 - r), 16);
      ASSERT_GE(p.top, 16) << size[0] << "x" << size[1] << ", r " << r;
      // The stretched picture's extra row, then the band.
      ASSERT_LE(p.bottom + 1 + 16, size[1] - 1) << size[0] << "x" << size[1] << ", r " << r;
      ASSERT_LE(p.right, size[0] - 1) << size[0] << "x" << size[1] << ", r " << r;
      ASSERT_EQ(p.bottom - p.top, (p.right - p.left) / 2) << size[0] << "x" << size[1] << ", r " << r;
      // At these sizes the band may only move the map, never shrink it.
      ASSERT_EQ(p.right - p.left, plain.right - plain.left) << size[0] << "x" << size[1] << ": the map's size";
    }
  }
}

}  // namespace

// The mark of the user's place: which pixel of the map a latitude and
// longitude fall on, and the mark drawn round it.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_session.h"
#include "render/place_mark.h"
#include "render/saver_globals.h"
#include "tests/support/screen_rgb.h"

namespace lum::test {
namespace {

struct PixelCase {
  const char* name;
  double latitude, longitude;
  SHORT x, y;
};

TEST(PlaceMarkPixel, FollowsTheShadingsGrid) {
  // The outline map of a 640 by 480 screen: 320 by 160 pixels from (10, 20),
  // shaded on a grid of 321 by 161.
  const SHORT savedClass = DisplayClass;
  DisplayClass = 16;
  const MapPlacement map = {10, 20, 330, 180};
  const PixelCase cases[] = {
      {"Greenwich on the equator, the middle", 0.0, 0.0, 170, 100},
      {"180 west, 90 north: the top-left pixel", 90.0, -180.0, 10, 20},
      {"180 east, 90 south: 180 west's column, kept on the last row", -90.0, 180.0, 10, 180},
      {"Berlin", 52.52, 13.405, 10 + 172, 20 + 33},
      {"McMurdo", -77.846, 166.676, 10 + 309, 20 + 150},
      {"just west of 180 east: the grid's last column", 0.0, 179.99, 330, 100},
  };
  for (const PixelCase& c : cases) {
    SHORT x = -1, y = -1;
    PlaceMarkPixel(map, c.latitude, c.longitude, &x, &y);
    EXPECT_EQ(x, c.x) << c.name << ": column of longitude " << c.longitude;
    EXPECT_EQ(y, c.y) << c.name << ": row of latitude " << c.latitude;
  }
  DisplayClass = savedClass;
}

class Mark : public ::testing::Test {
 protected:
  Mark() : session_(Options()) {}
  static platform::headless::HeadlessOptions Options() {
    platform::headless::HeadlessOptions o;
    o.screen = {40, 40, 32};
    return o;
  }
  void SetUp() override { dc_ = GetDC(nullptr); }
  void TearDown() override { ReleaseDC(nullptr, dc_); }
  platform::headless::HeadlessSession session_;
  HDC dc_ = nullptr;
};

TEST_F(Mark, IsARingRoundADotEdgedInBlack) {
  RECT all = {0, 0, 40, 40};
  HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc_, &all, grey);
  DeleteObject(grey);
  DrawPlaceMark(dc_, 20, 20);
  // The mark and the pixels round it, '.' left as they were.
  const char* const rows[] = {
      "...........", "...BBBBB...", "..BGGGGGB..", ".BGBBBBBGB.", ".BGBGGGBGB.", ".BGBGGGBGB.",
      ".BGBGGGBGB.", ".BGBBBBBGB.", "..BGGGGGB..", "...BBBBB...", "...........",
  };
  for (int row = 0; row < 11; ++row) {
    std::string got;
    for (int column = 0; column < 11; ++column) {
      const std::uint32_t rgb = ScreenRgb(GetPixel(dc_, 15 + column, 15 + row));
      got += rgb == 0x00FF00u ? 'G' : rgb == 0u ? 'B' : '.';
    }
    EXPECT_EQ(got, rows[row]) << "row " << 15 + row << " round the mark centred on (20, 20)";
  }
}

}  // namespace
}  // namespace lum::test

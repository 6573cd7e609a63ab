// Lines: each segment runs from its first point up to, not including, its
// last, so the segments of a polyline meet without overlap and the
// polyline's final point stays unlit.
#include <algorithm>

#include "tests/support/case_name.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

struct SegmentCase {
  const char* name;
  POINT from;
  POINT to;
  // One pixel is lit per step along the longer axis and the end is left out: "steep" goes 7 across
  // and 31 up, which gives 31 pixels, not 32.
  int pixels;  // max(|dx|, |dy|)
};

class SegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTest, StartsOnItsFirstPointAndStopsBeforeItsLast) {
  const SegmentCase& c = GetParam();
  // Large enough for every case's points, so clipping never lowers a count.
  Screen screen(40, 40, ScreenDepth::Palette);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(screen.dc, pen);
  const POINT points[2] = {c.from, c.to};
  ASSERT_TRUE(Polyline(screen.dc, points, 2));
  const auto lit = screen.changed(0);
  EXPECT_EQ(int(lit.size()), c.pixels) << c.name;
  const std::string first = std::to_string(c.from.x) + "," + std::to_string(c.from.y);
  const std::string last = std::to_string(c.to.x) + "," + std::to_string(c.to.y);
  // With zero length the first point is also the last and must stay unlit, so this check would
  // contradict the one below.
  if (c.pixels > 0) {
    EXPECT_NE(std::find(lit.begin(), lit.end(), first), lit.end()) << c.name << ": first point unlit";
  }
  EXPECT_EQ(std::find(lit.begin(), lit.end(), last), lit.end()) << c.name << ": last point lit";
  // The pen has to leave the device context before it is deleted, because GDI does not delete a
  // pen that is still selected.
  SelectObject(screen.dc, old);
  DeleteObject(pen);
}

// Horizontal and vertical lines run both ways because the unlit end moves with the direction:
// "rightward" lights columns 2 to 11, "leftward" columns 12 down to 3.
INSTANTIATE_TEST_SUITE_P(
    Lines, SegmentTest,
    ::testing::Values(SegmentCase{"rightward", {2, 5}, {12, 5}, 10}, SegmentCase{"leftward", {12, 5}, {2, 5}, 10},
                      SegmentCase{"downward", {5, 2}, {5, 30}, 28}, SegmentCase{"upward", {5, 30}, {5, 2}, 28},
                      SegmentCase{"diagonal", {1, 1}, {21, 21}, 20}, SegmentCase{"anti-diagonal", {21, 1}, {1, 21}, 20},
                      SegmentCase{"shallow", {0, 0}, {30, 7}, 30}, SegmentCase{"steep", {3, 35}, {10, 4}, 31},
                      SegmentCase{"one pixel", {7, 7}, {8, 7}, 1}, SegmentCase{"zero length", {7, 7}, {7, 7}, 0}),
    lum::test::ByCaseName{});

TEST(Polyline, JoinsSegmentsAtSharedPointsAndLeavesTheFinalPointUnlit) {
  Screen screen(20, 20, ScreenDepth::Sixteen);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  HGDIOBJ old = SelectObject(screen.dc, pen);
  // Four segments of 8 pixels each. The last one stops before (2, 2), which the first has already
  // lit, so no corner is missing or counted twice.
  const POINT square[5] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
  Polyline(screen.dc, square, 5);
  // A closed square of side 8: 32 pixels, each corner once.
  EXPECT_EQ(screen.changed(0).size(), 32u);
  EXPECT_EQ(screen.value(2, 2), 11u) << "the closing point is the first segment's start";
  EXPECT_EQ(screen.value(10, 2), 11u);
  // These points lie below the square, whose lowest row is 10, so its pixels cannot affect the two
  // checks that follow.
  const POINT open[3] = {{0, 15}, {5, 15}, {5, 19}};
  Polyline(screen.dc, open, 3);
  EXPECT_EQ(screen.value(5, 15), 11u) << "inner vertex drawn by the second segment";
  EXPECT_EQ(screen.value(5, 19), 0u) << "final point";
  SelectObject(screen.dc, old);
  DeleteObject(pen);
}

TEST(Polyline, RepeatedPointsDrawNothingExtraAndOnePointIsRefused) {
  Screen screen(10, 10, ScreenDepth::Palette);
  SelectObject(screen.dc, GetStockObject(WHITE_PEN));
  // Of the three segments only the middle one has length: it lights columns 1, 2 and 3 of row 1,
  // hence the count of 3. A single point forms no segment, and the call returns FALSE.
  const POINT repeated[4] = {{1, 1}, {1, 1}, {4, 1}, {4, 1}};
  EXPECT_TRUE(Polyline(screen.dc, repeated, 4));
  EXPECT_EQ(screen.changed(0).size(), 3u);
  EXPECT_FALSE(Polyline(screen.dc, repeated, 1));
  // Stock pens are selected and swapped but never deleted, unlike those from CreatePen.
  SelectObject(screen.dc, GetStockObject(BLACK_PEN));
}

TEST(Polyline, NullPenDrawsNothing) {
  Screen screen(10, 10, ScreenDepth::Palette);
  SelectObject(screen.dc, GetStockObject(NULL_PEN));
  const POINT line[2] = {{0, 0}, {9, 0}};
  // Drawing with the null pen still counts as success; only the pixels show the difference.
  EXPECT_TRUE(Polyline(screen.dc, line, 2));
  EXPECT_TRUE(screen.changed(0).empty());
  SelectObject(screen.dc, GetStockObject(BLACK_PEN));
}

TEST(Polyline, IsClippedToTheVisibleRectanglesAndShiftedByTheOrigin) {
  Screen screen(30, 10, ScreenDepth::Palette);
  // A second device context over the same screen. Its origin shifts the drawn points, while the
  // rectangles are already in screen coordinates: x -5 becomes column 0, and x 25 becomes column
  // 30, the unlit end.
  HDC dc = lum::platform::gdi::open_dc(POINT{5, 2}, {RECT{0, 0, 10, 10}, RECT{20, 0, 30, 10}});
  SelectObject(dc, GetStockObject(WHITE_PEN));
  const POINT line[2] = {{-5, 0}, {25, 0}};  // screen row 2, columns 0 to 29
  Polyline(dc, line, 2);
  for (int x = 0; x < 30; ++x) {
    // The rectangles' right edges are exclusive, so columns 10 to 19 form the gap that must stay
    // black.
    const bool visible = x < 10 || x >= 20;
    EXPECT_EQ(screen.value(x, 2), visible ? 255u : 0u) << "column " << x;
  }
  // The fixture closes only the context it opened itself, so this one is closed here.
  lum::platform::gdi::close_dc(dc);
}

TEST(Pixels, SetPixelReturnsTheColourSetAndGetPixelReadsIt) {
  // The colour returned is the one the device can show, not the one asked for: on the 8-bit screen
  // 190 grey becomes the static 192 grey, while 32 bits keep RGB(1, 2, 3) exactly.
  struct Case {
    ScreenDepth depth;
    COLORREF asked;
    COLORREF shown;
  };
  const Case cases[] = {
      {ScreenDepth::Mono, RGB(200, 200, 200), RGB(255, 255, 255)},
      {ScreenDepth::Mono, RGB(40, 0, 0), RGB(0, 0, 0)},
      {ScreenDepth::Sixteen, RGB(250, 10, 10), RGB(255, 0, 0)},
      {ScreenDepth::Palette, RGB(190, 190, 190), RGB(192, 192, 192)},
      {ScreenDepth::TrueColor, RGB(1, 2, 3), RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    Screen screen(4, 4, c.depth);
    EXPECT_EQ(SetPixel(screen.dc, 1, 2, c.asked), c.shown) << gdi_test::depth_name(c.depth);
    EXPECT_EQ(GetPixel(screen.dc, 1, 2), c.shown) << gdi_test::depth_name(c.depth);
    // Columns run from 0 to 3, so 4 is the first one past the right edge; the next check tries the
    // left side with -1.
    EXPECT_EQ(GetPixel(screen.dc, 4, 0), CLR_INVALID) << "outside the screen";
    EXPECT_EQ(SetPixel(screen.dc, -1, 0, c.asked), CLR_INVALID);
  }
}

}  // namespace

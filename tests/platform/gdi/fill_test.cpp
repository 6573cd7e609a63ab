// FillRect and the other rectangle fills: the right and bottom edges are
// outside the rectangle, and drawing stays inside the context's visible
// rectangles.
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// Fills or inverts rectangles through contexts with different visible areas and checks device
// values pixel by pixel. The later tests open their own contexts with open_dc, giving an origin
// and a list of visible rectangles, and must close them again. Drawing is also recorded as changed
// rectangles, which take_changed_rects hands over and clears. A last test checks what
// GetDeviceCaps reports for each depth.
TEST(FillRect, LeavesTheRightAndBottomEdgesOut) {
  Screen screen(10, 10, ScreenDepth::Palette);
  const RECT r{2, 3, 6, 8};
  ASSERT_TRUE(FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
      EXPECT_EQ(screen.value(x, y), inside ? 255u : 0u) << x << "," << y;
    }
  }
}

TEST(FillRect, EmptyAndInvertedRectanglesFillNothing) {
  Screen screen(10, 10, ScreenDepth::Palette);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // In order: no width, no height, left and right swapped, top and bottom swapped.
  const RECT cases[] = {{3, 3, 3, 8}, {3, 3, 8, 3}, {8, 3, 3, 8}, {3, 8, 8, 3}};
  for (const RECT& r : cases) FillRect(screen.dc, &r, white);
  EXPECT_TRUE(screen.changed(0).empty());
}

TEST(FillRect, TakesSystemColourNumbersAsBrushes) {
  Screen screen(4, 4, ScreenDepth::Sixteen);
  const RECT r{0, 0, 4, 4};
  // A system colour number plus one stands in for a brush handle. The one is added because colour
  // number 0 would otherwise be a null handle.
  FillRect(screen.dc, &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_WINDOW + 1)));
  EXPECT_EQ(screen.value(0, 0), 15u);
  FillRect(screen.dc, &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNSHADOW + 1)));
  EXPECT_EQ(screen.value(3, 3), 8u);
}

TEST(FillRect, StockBrushesGiveTheirColoursOnEveryScreen) {
  struct Case {
    ScreenDepth depth;
    int brush;
    std::uint32_t value;
  };
  // Light grey is index 7 on both the 4-bit and the 8-bit screen, white is the highest index, and
  // a 32-bit screen stores the RGB colour itself.
  const Case cases[] = {
      {ScreenDepth::Mono, BLACK_BRUSH, 0},        {ScreenDepth::Mono, WHITE_BRUSH, 1},
      {ScreenDepth::Sixteen, LTGRAY_BRUSH, 7},    {ScreenDepth::Sixteen, GRAY_BRUSH, 8},
      {ScreenDepth::Palette, LTGRAY_BRUSH, 7},    {ScreenDepth::Palette, WHITE_BRUSH, 255},
      {ScreenDepth::TrueColor, LTGRAY_BRUSH, 0xC0C0C0}, {ScreenDepth::TrueColor, DKGRAY_BRUSH, 0x404040},
  };
  for (const Case& c : cases) {
    Screen screen(3, 3, c.depth);
    const RECT r{0, 0, 3, 3};
    FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(c.brush)));
    EXPECT_EQ(screen.value(1, 1), c.value) << gdi_test::depth_name(c.depth) << " brush " << c.brush;
  }
}

TEST(Clipping, DrawsOnlyInsideTheVisibleRectangles) {
  Screen screen(20, 20, ScreenDepth::Palette);
  // A window at (4, 4) partly covered: its visible part is two pieces,
  // given overlapping, which must not be filled twice.
  HDC dc = lum::platform::gdi::open_dc(POINT{4, 4}, {RECT{4, 4, 14, 9}, RECT{4, 4, 9, 14}});
  // Counted from the context's origin at (4, 4) and larger than the screen, so only the visible
  // rectangles limit the drawing.
  const RECT all{0, 0, 100, 100};
  // Inverting shows a double fill, since a pixel inverted twice goes back to 0; with a plain white
  // fill it would pass unnoticed.
  InvertRect(dc, &all);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool visible = (x >= 4 && x < 14 && y >= 4 && y < 9) || (x >= 4 && x < 9 && y >= 4 && y < 14);
      EXPECT_EQ(screen.value(x, y), visible ? 255u : 0u) << x << "," << y;
    }
  }
  lum::platform::gdi::close_dc(dc);
}

TEST(Clipping, AContextWithNoVisibleRectangleDrawsNothing) {
  Screen screen(8, 8, ScreenDepth::Palette);
  // An empty list means that nothing is visible, not that clipping is off.
  HDC dc = lum::platform::gdi::open_dc(POINT{0, 0}, {});
  const RECT all{0, 0, 8, 8};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(dc, 1, 1, RGB(255, 255, 255));
  EXPECT_TRUE(screen.changed(0).empty());
  lum::platform::gdi::close_dc(dc);
}

TEST(ChangedRects, RecordWhatWasDrawnSinceTheLastCall) {
  Screen screen(50, 50, ScreenDepth::Palette);
  // Throws away whatever was recorded before, so that only the fill below is counted.
  lum::platform::gdi::take_changed_rects();
  const RECT r{10, 10, 20, 15};
  FillRect(screen.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto changed = lum::platform::gdi::take_changed_rects();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].left, 10);
  EXPECT_EQ(changed[0].top, 10);
  EXPECT_EQ(changed[0].right, 20);
  EXPECT_EQ(changed[0].bottom, 15);
  // The call before emptied the record, and nothing has been drawn since.
  EXPECT_TRUE(lum::platform::gdi::take_changed_rects().empty());
}

TEST(Screens, ReportTheirBitsAndPlanes) {
  struct Case {
    ScreenDepth depth;
    int bits;
  };
  for (const Case& c : {Case{ScreenDepth::Mono, 1}, Case{ScreenDepth::Sixteen, 4}, Case{ScreenDepth::Palette, 8},
                        Case{ScreenDepth::TrueColor, 32}}) {
    Screen screen(640, 480, c.depth);
    EXPECT_EQ(GetDeviceCaps(screen.dc, BITSPIXEL), c.bits);
    EXPECT_EQ(GetDeviceCaps(screen.dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(screen.dc, HORZRES), 640);
    EXPECT_EQ(GetDeviceCaps(screen.dc, VERTRES), 480);
    // Only the 8-bit screen reports a palette that programs can change; the 4-bit screen is
    // indexed too but does not set RC_PALETTE.
    EXPECT_EQ((GetDeviceCaps(screen.dc, RASTERCAPS) & RC_PALETTE) != 0, c.bits == 8);
  }
}

}  // namespace

// A line of text drawn on the screen over the same line (the clock line,
// each second): only the cells that differ are written and noted as
// changed, and the screen ends as a fresh drawing of the new line leaves
// it, whatever came between the two.
#include <string>
#include <vector>

#include "platform/gdi/rect_math.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

constexpr int kWidth = 300;
constexpr int kHeight = 40;
const RECT kBand{0, 0, kWidth, 20};

void draw_line(HDC dc, const char* text, COLORREF colour = RGB(0, 255, 0)) {
  RECT band = kBand;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, colour);
  DrawText(dc, text, -1, &band, DT_SINGLELINE | DT_BOTTOM | DT_CENTER | DT_NOCLIP);
}

std::vector<std::uint32_t> pixels(const Screen& screen) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) out.push_back(screen.value(x, y));
  return out;
}

std::string text(const RECT& r) {
  return "[" + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom) + "]";
}

// The line's cells from `first` to `last` (counted from 0), as DrawText
// centres the line in the band.
RECT cells(HDC dc, const char* line, int first, int last) {
  SIZE whole{};
  GetTextExtentPoint(dc, line, lstrlen(line), &whole);
  SIZE before{};
  SIZE through{};
  GetTextExtentPoint(dc, line, first, &before);
  GetTextExtentPoint(dc, line, last + 1, &through);
  const LONG left = (kWidth - whole.cx) / 2;
  return RECT{left + before.cx, kBand.bottom - whole.cy, left + through.cx, kBand.bottom};
}

TEST(DrawnLine, ALineDrawnOverItselfWritesOnlyTheCellsThatDiffer) {
  const char* kFirst = "   11:59:58 PM  12/31/99   ";
  const char* kSecond = "   11:59:59 PM  12/31/99   ";
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  struct Case {
    const char* name;
    RECT filled;       // filled white between the two lines (none when empty)
    COLORREF colour;   // of the second line
    bool whole;        // the whole second line is noted
  };
  const Case cases[] = {
      {"nothing between", RECT{}, RGB(0, 255, 0), false},
      {"a fill beside the line", RECT{0, 30, 10, 35}, RGB(0, 255, 0), true},
      {"a fill over part of the line", RECT{40, 5, 60, 15}, RGB(0, 255, 0), true},
      {"the second line in another colour", RECT{}, RGB(255, 0, 0), true},
  };
  for (ScreenDepth depth : {ScreenDepth::Palette, ScreenDepth::TrueColor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(gdi_test::depth_name(depth)) + ", " + c.name);
      // Drawn afresh: a fill of black on black far from the line changes
      // no pixel but is a change of the screen, so the second line is
      // written whole.
      const RECT kNoChange{0, 38, 1, 39};
      std::vector<std::uint32_t> expected;
      {
        Screen fresh(kWidth, kHeight, depth);
        draw_line(fresh.dc, kFirst);
        if (!lum::platform::gdi::rect_empty(c.filled)) FillRect(fresh.dc, &c.filled, white);
        FillRect(fresh.dc, &kNoChange, black);
        draw_line(fresh.dc, kSecond, c.colour);
        expected = pixels(fresh);
      }
      Screen screen(kWidth, kHeight, depth);
      draw_line(screen.dc, kFirst);
      if (!lum::platform::gdi::rect_empty(c.filled)) FillRect(screen.dc, &c.filled, white);
      lum::platform::gdi::take_changed_rects();
      draw_line(screen.dc, kSecond, c.colour);
      const std::vector<RECT> noted = lum::platform::gdi::take_changed_rects();
      const int last = lstrlen(kSecond) - 1;
      EXPECT_EQ(text(lum::platform::gdi::bounding_box(noted)),
                text(c.whole ? cells(screen.dc, kSecond, 0, last) : cells(screen.dc, kSecond, 10, 10)))
          << "the area noted as changed";
      EXPECT_TRUE(pixels(screen) == expected) << "the screen differs from the second line drawn afresh";
    }
  }
}

}  // namespace

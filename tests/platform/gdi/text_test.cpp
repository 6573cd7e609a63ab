// Text: the system font and the dialog font, their metrics, and where
// DrawText puts a line: at the bottom of its rectangle, centred, reaching
// past the sides when not clipped; word-wrapped text for static controls.
#include <string>

#include "platform/gdi/fonts.h"
#include "tests/support/case_name.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// White as a device value on a palette screen, the depth every test here that scans pixels uses.
// Other depths number it differently (15 with sixteen colours), so this constant and painted hold
// for ScreenDepth::Palette alone.
constexpr std::uint32_t kWhite = 255;

// The bounding box of every pixel that differs from white.
RECT painted(const Screen& screen, int width, int height) {
  // The box starts inside out, so the first differing pixel sets all four sides. A single pixel at
  // (3, 2) gives {3, 2, 4, 3}, right and bottom being exclusive as in every RECT. With nothing
  // painted it comes back as {width, height, -1, -1}.
  RECT box{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (screen.value(x, y) == kWhite) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

// Must run before the drawing under test, since painted counts whatever isn't white as drawn.
void whiten(Screen& screen, int width, int height) {
  const RECT all{0, 0, width, height};
  FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

TEST(TextMetrics, TheSystemFontIsSixteenPixelsALine) {
  Screen screen(8, 8, ScreenDepth::Palette);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(screen.dc, &tm));
  // Height plus external leading is the distance from one line to the next; the placement cases
  // below rely on the same 16.
  EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_GT(tm.tmAveCharWidth, 5);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
}

TEST(TextMetrics, TheDialogFontAnswersForMsSansSerifAndHelvAtEightPoints) {
  Screen screen(8, 8, ScreenDepth::Palette);
  // The lower-case spelling checks that face names are matched without regard to case.
  for (const char* face : {"MS Sans Serif", "Helv", "ms sans serif"}) {
    HFONT font = lum::platform::gdi::create_dialog_font(face, 8);
    HGDIOBJ old = SelectObject(screen.dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(screen.dc, &tm);
    EXPECT_EQ(tm.tmHeight, 13) << face;
    EXPECT_EQ(tm.tmWeight, FW_NORMAL) << face;
    // The old font goes back first: GDI does not delete a font that is still selected into a
    // device context.
    SelectObject(screen.dc, old);
    DeleteObject(font);
  }
  HFONT other = lum::platform::gdi::create_dialog_font("Courier", 8);
  HGDIOBJ old = SelectObject(screen.dc, other);
  TEXTMETRIC tm{};
  GetTextMetrics(screen.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 16) << "faces the platform lacks get the system font";
  SelectObject(screen.dc, old);
  DeleteObject(other);
}

TEST(TextMetrics, EveryCodePage1252LetterHasAGlyph) {
  const auto& face = lum::platform::gdi::system_font_face();
  // Codes are kept as int and cast to unsigned char, so those above 0x7F never turn negative on
  // the way to the face. One inked pixel anywhere in the cell is enough.
  for (int c : {int('A'), int('z'), 0xE9 /* e acute */, 0xDF /* sharp s */, 0x80 /* euro */}) {
    bool ink = false;
    for (int y = 0; y < face.height(); ++y) {
      for (int x = 0; x < face.advance(static_cast<unsigned char>(c)); ++x) ink |= face.ink(static_cast<unsigned char>(c), x, y);
    }
    EXPECT_TRUE(ink) << "code " << c;
  }
}

// A case holds no expected box; the test works it out from rect, format and the measured width of
// the text.
struct PlacementCase {
  const char* name;
  RECT rect;
  UINT format;
  const char* text;
};

class DrawTextPlacement : public ::testing::TestWithParam<PlacementCase> {};

// Opaque black cells on white: the painted box is exactly the line's cells.
TEST_P(DrawTextPlacement, PutsTheLineWhereTheFormatSays) {
  const PlacementCase& c = GetParam();
  Screen screen(400, 120, ScreenDepth::Palette);
  whiten(screen, 400, 120);
  // With an opaque background the blanks at either end of the text are painted too, so they count
  // towards the box. Green ink and black ground both differ from white.
  SetBkMode(screen.dc, OPAQUE);
  SetBkColor(screen.dc, RGB(0, 0, 0));
  SetTextColor(screen.dc, RGB(0, 255, 0));
  SIZE size{};
  GetTextExtentPoint(screen.dc, c.text, int(std::strlen(c.text)), &size);
  RECT rect = c.rect;
  const int returned = DrawText(screen.dc, c.text, -1, &rect, c.format);
  // The full line height is returned even when the band is lower than the line or the text is
  // clipped.
  EXPECT_EQ(returned, 16) << c.name;

  const int width = c.rect.right - c.rect.left;
  LONG left = c.rect.left;
  // For text wider than the rectangle the difference is negative and the line starts left of it:
  // 180 pixels of text in 150..250 give 150 + (100 - 180) / 2 = 110.
  if (c.format & DT_CENTER) left = c.rect.left + (width - size.cx) / 2;
  if (c.format & DT_RIGHT) left = c.rect.right - size.cx;
  LONG top = c.rect.top;
  // In the band from 40 to 50 this gives 34, so the line begins above its rectangle.
  if (c.format & DT_BOTTOM) top = c.rect.bottom - 16;
  // The odd pixel falls below the line: 30 to 101 leaves 71 - 16 = 55 over, half is 27, and top is
  // 57.
  if (c.format & DT_VCENTER) top = c.rect.top + (c.rect.bottom - c.rect.top - 16) / 2;
  RECT expected{left, top, left + size.cx, top + 16};
  // Without DT_NOCLIP only the part inside the rectangle can be painted, so the expected box is
  // cut to the overlap of the two.
  if (!(c.format & DT_NOCLIP)) {
    expected = RECT{std::max(expected.left, c.rect.left), std::max(expected.top, c.rect.top),
                    std::min(expected.right, c.rect.right), std::min(expected.bottom, c.rect.bottom)};
  }
  const RECT got = painted(screen, 400, 120);
  EXPECT_EQ(got.left, expected.left) << c.name;
  EXPECT_EQ(got.top, expected.top) << c.name;
  EXPECT_EQ(got.right, expected.right) << c.name;
  EXPECT_EQ(got.bottom, expected.bottom) << c.name;
}

// DT_BOTTOM takes effect only together with DT_SINGLELINE.
constexpr UINT kTextLine = DT_SINGLELINE | DT_BOTTOM | DT_CENTER | DT_NOCLIP;

INSTANTIATE_TEST_SUITE_P(
    DrawText, DrawTextPlacement,
    ::testing::Values(
        PlacementCase{"text line above the map", {50, 40, 370, 56}, kTextLine, "   3:07:09 PM PST Wed 3/05/97   "},
        PlacementCase{"bottom of a taller band", {50, 10, 370, 90}, kTextLine, "   15:07:09 PST Wed 5.03.97   "},
        PlacementCase{"wider than the map reaches past both sides", {150, 40, 250, 56}, kTextLine,
                      "   3:07:09 PM PST Wed 3/05/97   "},
        PlacementCase{"clipped without DT_NOCLIP", {150, 40, 250, 56}, DT_SINGLELINE | DT_BOTTOM | DT_CENTER,
                      "   3:07:09 PM PST Wed 3/05/97   "},
        PlacementCase{"band lower than a line", {50, 40, 370, 50}, kTextLine, "Wed"},
        PlacementCase{"left and top", {20, 30, 300, 100}, DT_SINGLELINE | DT_LEFT | DT_NOCLIP, "left"},
        PlacementCase{"right", {20, 30, 300, 100}, DT_SINGLELINE | DT_RIGHT, "right"},
        PlacementCase{"vertical centre", {20, 30, 300, 101}, DT_SINGLELINE | DT_VCENTER | DT_CENTER, "middle"}),
    lum::test::ByCaseName{});

TEST(DrawText, TransparentModeLeavesTheCellsBackground) {
  Screen screen(200, 40, ScreenDepth::Palette);
  whiten(screen, 200, 40);
  SetBkMode(screen.dc, TRANSPARENT);
  SetTextColor(screen.dc, RGB(0, 0, 0));
  RECT r{0, 0, 200, 40};
  DrawText(screen.dc, "Hi", 2, &r, DT_SINGLELINE);
  int black = 0, other = 0;
  // Text at the top left of the rectangle lies within the first 16 rows. Counting other values
  // apart from black shows that glyph edges are not blended with the background.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (screen.value(x, y) == 0) ++black;
      else if (screen.value(x, y) != kWhite) ++other;
    }
  }
  EXPECT_GT(black, 10);
  EXPECT_LT(black, 16 * 16) << "only the ink, not whole cells";
  EXPECT_EQ(other, 0);
}

TEST(DrawText, WrapsWordsToTheWidthForStaticControls) {
  Screen screen(400, 100, ScreenDepth::Palette);
  HFONT font = lum::platform::gdi::create_dialog_font("MS Sans Serif", 8);
  HGDIOBJ old = SelectObject(screen.dc, font);
  const char* text =
      "No time zone was specified by a SET TZ statement in AUTOEXEC.BAT.  Lumaterra is assuming you're in the "
      "North American Pacific time zone.";
  RECT r{0, 0, 354, 0};
  // DT_CALCRECT only measures: nothing is drawn, the given width sets where lines wrap, and the
  // bottom is moved down to fit them.
  const int height = DrawText(screen.dc, text, -1, &r, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 26) << "two lines of the 13-pixel font";
  EXPECT_EQ(r.bottom, 26);
  EXPECT_LE(r.right, 354);
  EXPECT_GT(r.right, 300);

  // A word longer than the width stands alone on its line.
  RECT narrow{0, 0, 30, 0};
  // Three lines of 13 pixels: "a", "verylongword" and "b".
  EXPECT_EQ(DrawText(screen.dc, "a verylongword b", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 39);
  // Line breaks in the text always break.
  RECT wide{0, 0, 300, 0};
  // Again three lines; a carriage return with its line feed counts as one break, or the height
  // would be 52.
  EXPECT_EQ(DrawText(screen.dc, "one\ntwo\r\nthree", -1, &wide, DT_WORDBREAK | DT_CALCRECT), 39);
  SelectObject(screen.dc, old);
  DeleteObject(font);
}

TEST(DrawText, AmpersandsUnderlineTheNextLetterUnlessNoPrefix) {
  Screen screen(8, 8, ScreenDepth::Palette);
  SIZE plain{}, amp{};
  GetTextExtentPoint(screen.dc, "Help", 4, &plain);
  // GetTextExtentPoint knows nothing of prefixes and measures the ampersand as a character, which
  // gives the width expected under DT_NOPREFIX.
  GetTextExtentPoint(screen.dc, "&Help", 5, &amp);
  RECT r{0, 0, 0, 0};
  DrawText(screen.dc, "&Help", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(r.right, plain.cx);
  // Cleared each time because DT_CALCRECT wrote the previous width into it.
  r = RECT{0, 0, 0, 0};
  DrawText(screen.dc, "&Help", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(r.right, amp.cx);
  r = RECT{0, 0, 0, 0};
  // A doubled ampersand stands for one literal ampersand, so the width is that of the three
  // characters "a&b".
  DrawText(screen.dc, "a&&b", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  SIZE one{};
  GetTextExtentPoint(screen.dc, "a&b", 3, &one);
  EXPECT_EQ(r.right, one.cx);
}

}  // namespace

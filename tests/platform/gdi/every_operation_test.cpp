// Every drawing operation on each of the four kinds of screen, composed into
// one picture like a frame of the saver (a map, its shading, its text line,
// the Moon, a notice), written as a PNG under the build tree for a person to
// look at, and checked at a few telling points.
#include <cmath>
#include <fstream>

#include "platform/gdi/objects.h"
#include "platform/headless/png_writer.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// Draws one fixed picture with draw_everything on a screen of each depth, then checks chosen
// pixels, counts GDI objects and contexts for leaks, and writes the result as a PNG. The helpers
// before it build its pictures and palette in memory. The checks in the parameterised test use
// positions fixed by the drawing code, so moving a shape there means moving its check as well.
// Expected colours vary with the depth, because one-bit screens reduce them to black or white.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr RECT kMap{160, 120, 480, 280};

// A 62 by 31 picture of 8 bits whose colour table holds 62 colours of a
// gradient from deep blue to green, each column one colour.
gdi_test::Dib gradient_dib(bool palette_indexes) {
  // On 8-bit screens the table holds palette positions 0 to 61 instead of colours. Otherwise each
  // entry is 0xRRGGBB; at i = 61 the parts are 122, 243 and 17, so none leaves its byte.
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < 62; ++i) {
    colors.push_back(palette_indexes ? std::uint32_t(i)
                                     : (std::uint32_t(i * 2) << 16) | (std::uint32_t(60 + i * 3) << 8) | (200 - i * 3));
  }
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 31; ++y) {
    // Rows are padded from 62 to 64 bytes, as DIB rows must be a multiple of 4. The gradient moves
    // one column every four rows: at x = 60, y = 8 the index is (60 + 2) % 62 = 0.
    for (int x = 0; x < 64; ++x) pixels.push_back(std::uint8_t(x < 62 ? (x + y / 4) % 62 : 0));
  }
  return gdi_test::make_dib(62, 31, 8, BI_RGB, colors, pixels, palette_indexes);
}

HPALETTE gradient_palette() {
  // Laid out like LOGPALETTE, which itself declares room for just one entry; the cast below relies
  // on this order of members.
  struct {
    WORD version = 0x300, count = 62;
    PALETTEENTRY entries[62];
  } log;
  // The same formula as in gradient_dib, so position i means the same colour whether the map is
  // drawn by index or by RGB. PC_NOCOLLAPSE asks for a palette slot of its own instead of a match
  // with an existing colour.
  for (int i = 0; i < 62; ++i) log.entries[i] = {BYTE(i * 2), BYTE(60 + i * 3), BYTE(200 - i * 3), PC_NOCOLLAPSE};
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
}

// A small run-length encoded sign: red and white stripes, 16 by 8.
gdi_test::Dib striped_sign() {
  std::vector<std::uint8_t> stream;
  for (int row = 0; row < 8; ++row) {
    // One RLE4 row of 16 pixels: a run of 8 alternating 9 and 15, four literal pixels 12, 12, 3,
    // 3, then a run of 4 zeros. The closing 0, 0 ends the line.
    stream.insert(stream.end(), {8, 0x9F, 0, 4, 0xCC, 0x33, 4, 0x00, 0, 0});
  }
  // 0, 1 marks the end of the bitmap.
  stream.insert(stream.end(), {0, 1});
  const std::vector<std::uint32_t> colors = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                             0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                             0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return gdi_test::make_dib(16, 8, 4, BI_RLE4, colors, stream);
}

// Whatever is created here must also be deleted here, as the caller compares the live counts
// before and after. Objects selected into a context are replaced by the old ones before they are
// deleted.
void draw_everything(HDC dc) {
  const RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  const RECT lower{0, 300, kWidth, kHeight};
  FillRect(dc, &lower, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

  // The colour map, stretched through its palette.
  HPALETTE palette = gradient_palette();
  HPALETTE old_palette = SelectPalette(dc, palette, FALSE);
  // Must come before the map is drawn: on an 8-bit screen this gives the selected palette its
  // places among the device colours.
  RealizePalette(dc);
  const bool indexed = GetDeviceCaps(dc, BITSPIXEL) == 8;
  const gdi_test::Dib map = gradient_dib(indexed);
  SetStretchBltMode(dc, COLORONCOLOR);
  // The added ones make the map 321 by 161, so it also covers column 480 and row 280, which a
  // FillRect with kMap would leave out.
  StretchDIBits(dc, kMap.left, kMap.top, kMap.right - kMap.left + 1, kMap.bottom - kMap.top + 1, 0, 0, 62, 31,
                map.bits(), map.info(), indexed ? DIB_PAL_COLORS : DIB_RGB_COLORS, SRCCOPY);
  SelectPalette(dc, old_palette, FALSE);
  DeleteObject(palette);

  // An outline picture built in memory and copied, then its day half inverted.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP outline = CreateCompatibleBitmap(dc, 160, 80);
  HGDIOBJ old_bitmap = SelectObject(memory, outline);
  HBRUSH sea = CreateSolidBrush(RGB(0, 0, 255));
  const RECT sea_rect{0, 0, 160, 80};
  FillRect(memory, &sea_rect, sea);
  // FillRect takes the brush as an argument and never selects it, so it can be deleted at once.
  DeleteObject(sea);
  HPEN coast = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  HGDIOBJ old_pen = SelectObject(memory, coast);
  // Ten corners alternate between radius 36 and 14 in steps of 36 degrees. The eleventh point
  // repeats the first, because Polyline does not close the figure.
  POINT star[11];
  for (int i = 0; i < 11; ++i) {
    const double a = i * 3.14159265358979 / 5;
    const double r = i % 2 ? 14 : 36;
    star[i] = POINT{LONG(80 + r * std::sin(a)), LONG(40 - r * std::cos(a))};
  }
  Polyline(memory, star, 11);
  SelectObject(memory, old_pen);
  DeleteObject(coast);
  BitBlt(dc, 20, 320, 160, 80, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old_bitmap);
  DeleteDC(memory);
  DeleteObject(outline);
  // One-row inversions whose start moves right a pixel every four rows, from x = 60 at the top to
  // x = 79 at the bottom, giving a slanted edge.
  for (int row = 0; row < 80; ++row) BitBlt(dc, 20 + 40 + row / 4, 320 + row, 60, 1, nullptr, 0, 0, DSTINVERT);

  // A blacked-out square, a run-length encoded sign, a dotted line.
  BitBlt(dc, 20, 200, 40, 40, nullptr, 0, 0, BLACKNESS);
  const gdi_test::Dib sign = striped_sign();
  SetDIBitsToDevice(dc, 260, 320, 16, 8, 0, 0, 0, 8, sign.bits(), sign.info(), DIB_RGB_COLORS);
  // The same sign enlarged four times in each direction.
  StretchDIBits(dc, 260, 340, 64, 32, 0, 0, 16, 8, sign.bits(), sign.info(), DIB_RGB_COLORS, SRCCOPY);
  for (int x = 0; x < kWidth; x += 3) SetPixel(dc, x, 470, RGB(255, 0, 255));

  // The text line over the map, and the Moon drawn as an icon.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(0, 255, 0));
  RECT band{kMap.left, kMap.top - 16, kMap.right, kMap.top};
  DrawText(dc, "   3:07:09 PM PST Wed 3/05/97   ", -1, &band, DT_SINGLELINE | DT_BOTTOM | DT_CENTER | DT_NOCLIP);
  std::vector<BYTE> mask(32 * 4), picture(32 * 16);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool disc = std::hypot(x - 16, y - 14) <= 13;
      // Outside the disc the mask bit is set and the picture stays 0, so the screen shows through.
      // Column 10 is bit 0x20 of byte 1.
      if (!disc) mask[std::size_t(y) * 4 + std::size_t(x / 8)] |= BYTE(0x80 >> (x % 8));
      const int v = disc ? (x > 16 ? 15 : 8) : 0;
      picture[std::size_t(y) * 16 + std::size_t(x / 2)] |= BYTE(x % 2 ? v : v << 4);
    }
  }
  HICON moon = CreateIcon(nullptr, 32, 32, 1, 4, mask.data(), picture.data());
  DrawIcon(dc, 300, 180, moon);
  DestroyIcon(moon);

  // A notice with the system's icons and word-wrapped dialog text.
  const RECT notice{340, 310, 630, 460};
  FillRect(dc, &notice, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FrameRect(dc, &notice, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawIcon(dc, 350, 320, LoadIcon(nullptr, IDI_HAND));
  DrawIcon(dc, 350, 360, LoadIcon(nullptr, IDI_EXCLAMATION));
  // A negative height asks for the height of the characters, not of the whole cell.
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  RECT words{392, 320, 620, 450};
  DrawText(dc,
           "No time zone was specified by a SET TZ statement in AUTOEXEC.BAT.  Lumaterra is assuming you're in "
           "the North American Pacific time zone.  \xC9t\xE9 \x80 \xDF \xA9",
           -1, &words, DT_LEFT | DT_WORDBREAK);
  SelectObject(dc, old_font);
  DeleteObject(font);
  // Drawn after the old font is back. TextOut shows the ampersand as it is, where DrawText would
  // by default underline the next letter.
  TextOut(dc, 392, 420, "TextOut &System", 15);
}

bool is_png(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // A file shorter than 8 bytes sets the stream's fail state, so it is refused before the
  // comparison counts.
  return in && std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) == 0;
}

class EveryOperation : public ::testing::TestWithParam<ScreenDepth> {};

TEST_P(EveryOperation, DrawsThePictureAndWritesItAsPng) {
  const ScreenDepth depth = GetParam();
  Screen screen(kWidth, kHeight, depth);
  // Counted after the screen is made, so that its own context is not taken for a leak.
  const int objects = lum::platform::gdi::live_object_count();
  const int dcs = lum::platform::gdi::live_dc_count();
  draw_everything(screen.dc);
  EXPECT_EQ(lum::platform::gdi::live_object_count(), objects);
  EXPECT_EQ(lum::platform::gdi::live_dc_count(), dcs);

  const bool mono = depth == ScreenDepth::Mono;
  const bool true_color = depth == ScreenDepth::TrueColor;
  EXPECT_EQ(screen.rgb(30, 210), 0u) << "blackness";
  EXPECT_EQ(screen.rgb(5, 5), mono ? 0xFFFFFFu : 0xC0C0C0u) << "light grey background";
  // Blue is nearer black than white on a monochrome screen.
  EXPECT_EQ(screen.rgb(25, 325), mono ? 0x000000u : 0x0000FFu) << "the sea, not inverted";
  // (62, 322) lies in row 2 of the outline, where inversion starts at x = 60. Blue is index 12 on
  // 4 bits and becomes 3, dark yellow; on 32 bits the RGB value itself is inverted, to bright
  // yellow.
  EXPECT_EQ(screen.rgb(62, 322), mono ? 0xFFFFFFu : true_color ? 0xFFFF00u : 0x808000u) << "the sea, inverted";
  EXPECT_EQ(screen.rgb(0, 470), mono ? 0x000000u : 0xFF00FFu) << "the dotted line (dark on one bit)";
  EXPECT_EQ(screen.rgb(260, 322), mono ? 0x000000u : 0xFF0000u) << "the sign's red stripe";
  EXPECT_EQ(screen.rgb(261, 322), 0xFFFFFFu) << "the sign's white stripe";
  bool green = false;
  for (int x = kMap.left; x < kMap.right; ++x) {
    // Searches the whole 16-pixel band for the text colour, so the check does not depend on where
    // a letter falls.
    for (int y = kMap.top - 16; y < kMap.top; ++y) green |= screen.rgb(x, y) == (mono ? 0xFFFFFFu : 0x00FF00u);
  }
  EXPECT_TRUE(green) << "the text line";

  const std::string path = gdi_test::picture_path(std::string("every-operation-") + gdi_test::depth_name(depth) + ".png");
  ASSERT_TRUE(lum::platform::headless::write_screen_png(path)) << path;
  EXPECT_TRUE(is_png(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(AllScreens, EveryOperation,
                         ::testing::Values(ScreenDepth::Mono, ScreenDepth::Sixteen, ScreenDepth::Palette,
                                           ScreenDepth::TrueColor),
                         [](const auto& info) {
                           std::string n = gdi_test::depth_name(info.param);
                           // Test names may not contain a dash, so the depth's name is cut at the
                           // first one.
                           return "Bits" + n.substr(0, n.find('-'));
                         });

TEST(WritePng, RefusesAPlaceItCannotWrite) {
  Screen screen(4, 4, ScreenDepth::Palette);
  EXPECT_FALSE(lum::platform::headless::write_screen_png("/nonexistent-folder/screen.png"));
  const std::uint32_t rgb[1] = {0};
  // A 2 by 2 picture needs four pixels and gets one.
  EXPECT_FALSE(lum::platform::headless::write_png(gdi_test::picture_path("none.png"), 2, 2, rgb)) << "too few pixels";
}

}  // namespace

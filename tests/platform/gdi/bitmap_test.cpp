// Bitmaps: compatible bitmaps take the kind of their context, GetObject and
// GetBitmapBits describe and copy them in the device-dependent layout, and
// LoadBitmap converts a bitmap resource to the screen's kind, which is what
// the Moon's icon is made from.
#include <array>
#include <cmath>

#include "platform/kernel/resources/modules.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// Makes bitmaps for screens of different depths and reads them back through GetObject,
// GetBitmapBits and GetPixel. A bitmap's pixels can be drawn on or read only while it is selected
// into a memory context, so the tests select it, work, put the old bitmap back and then delete.
// The LoadBitmap tests share moon_like_dib, a picture registered as a module resource and loaded
// afresh for each depth; the last one carries its bits on through CreateIcon and DrawIcon to the
// screen.
struct LayoutCase {
  ScreenDepth depth;
  int width;
  int bits;
  int width_bytes;
};

TEST(CompatibleBitmap, TakesTheScreensKindAndWordAlignedRows) {
  // Rows are rounded up to whole 16-bit words: 33 pixels of 1 bit take 48 bits, or 6 bytes, and 5
  // pixels of 4 bits take 20 bits, rounded to 32, or 4 bytes. Three 32-bit pixels fill 12 bytes
  // with no padding.
  const LayoutCase cases[] = {
      {ScreenDepth::Mono, 33, 1, 6},     {ScreenDepth::Sixteen, 32, 4, 16}, {ScreenDepth::Sixteen, 5, 4, 4},
      {ScreenDepth::Palette, 3, 8, 4},   {ScreenDepth::TrueColor, 3, 32, 12},
  };
  for (const LayoutCase& c : cases) {
    Screen screen(8, 8, c.depth);
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, c.width, 7);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, c.width);
    EXPECT_EQ(bm.bmHeight, 7);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, c.bits) << gdi_test::depth_name(c.depth);
    EXPECT_EQ(bm.bmWidthBytes, c.width_bytes) << gdi_test::depth_name(c.depth) << " width " << c.width;
    DeleteObject(bitmap);
  }
}

// A new memory context holds a one-bit bitmap until another is selected, so a bitmap made
// compatible with it has 1 bit per pixel even though the screen has 8.
TEST(CompatibleBitmap, OfAFreshMemoryContextIsMonochrome) {
  Screen screen(8, 8, ScreenDepth::Palette);
  HDC memory = CreateCompatibleDC(screen.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(memory, 4, 4);
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST(GetBitmapBits, PacksPixelsInTheDeviceLayout) {
  Screen screen(8, 8, ScreenDepth::Sixteen);
  HDC memory = CreateCompatibleDC(screen.dc);
  // Made from the screen's context, not from memory, which would give a monochrome bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 3, 2);
  HGDIOBJ old = SelectObject(memory, bitmap);
  SetPixel(memory, 0, 0, RGB(255, 0, 0));      // 9
  SetPixel(memory, 1, 0, RGB(0, 0, 255));      // 12
  SetPixel(memory, 2, 0, RGB(255, 255, 255));  // 15
  SetPixel(memory, 2, 1, RGB(128, 128, 128));  // 8
  std::array<BYTE, 8> bits{};
  // Three 4-bit pixels are 12 bits, padded to 2 bytes a row, so two rows give 4 bytes although the
  // buffer has room for 8.
  EXPECT_EQ(GetBitmapBits(bitmap, LONG(bits.size()), bits.data()), 4);
  // The left pixel of a pair is the high half of the byte: 9 and 12 make 0x9C. The third pixel,
  // 15, shares its byte with padding, giving 0xF0.
  EXPECT_EQ(bits[0], 0x9C);
  EXPECT_EQ(bits[1], 0xF0);
  EXPECT_EQ(bits[2], 0x00);
  EXPECT_EQ(bits[3], 0x80);
  // Round trip through SetBitmapBits.
  const BYTE other[4] = {0x12, 0x30, 0x45, 0x60};
  SetBitmapBits(bitmap, 4, other);
  // Row 1 begins with 0x45, whose high half, 4, is dark blue.
  EXPECT_EQ(GetPixel(memory, 0, 1), RGB(0, 0, 128));  // 4
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

// A 32 by 32 picture of 4 bits, bottom-up, like the Moon's: a grey disc on
// black with one red pixel at (20, 14).
std::vector<std::uint8_t> moon_like_dib() {
  std::vector<std::uint32_t> colors = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // 32 pixels of 4 bits are 16 bytes, already a multiple of the 4 bytes that DIB rows are aligned
  // to.
  std::vector<std::uint8_t> pixels(16 * 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      int v = std::hypot(x - 16, y - 14) <= 13 ? 7 : 0;
      if (x == 21 && y == 14) v = 8;
      if (x == 20 && y == 14) v = 9;
      // The bottom row is stored first, so y is flipped. Row 14 goes to stored row 17, and pixels
      // 20 and 21 share byte 17 * 16 + 10 = 282, which becomes 0x98: 9 in the high half, 8 in the
      // low.
      std::uint8_t& b = pixels[std::size_t(31 - y) * 16 + std::size_t(x / 2)];
      b |= std::uint8_t(x % 2 == 0 ? v << 4 : v);
    }
  }
  gdi_test::Dib dib = gdi_test::make_dib(32, 32, 4, BI_RGB, colors, pixels);
  return dib.bytes;
}

TEST(LoadBitmap, ConvertsTheResourceToTheScreensKind) {
  // Resource type 2 is a bitmap.
  const HINSTANCE module = lum::platform::register_module_resources(
      "gdi-bitmap-test", gdi_test::ResBuilder().entry(2, "moonicon", moon_like_dib()).bytes());
  for (ScreenDepth depth : {ScreenDepth::Mono, ScreenDepth::Sixteen, ScreenDepth::Palette, ScreenDepth::TrueColor}) {
    Screen screen(64, 64, depth);
    HBITMAP bitmap = LoadBitmap(module, "moonicon");
    ASSERT_NE(bitmap, nullptr) << gdi_test::depth_name(depth);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, GetDeviceCaps(screen.dc, BITSPIXEL));
    HDC memory = CreateCompatibleDC(screen.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // One bit per pixel cannot hold red or grey, so the marker's colours are checked on the other
    // three depths only.
    if (depth != ScreenDepth::Mono) {
      EXPECT_EQ(GetPixel(memory, 20, 14), RGB(255, 0, 0)) << "top-down, as the picture shows";
      EXPECT_EQ(GetPixel(memory, 21, 14), RGB(128, 128, 128));
    }
    // (16, 3) is 11 from the disc's centre at (16, 14), inside the radius of 13, and so is light
    // grey, which becomes white on one bit. The corner (0, 0) is about 21 away and stays black.
    EXPECT_EQ(GetPixel(memory, 16, 3), depth == ScreenDepth::Mono ? RGB(255, 255, 255) : RGB(192, 192, 192));
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 0));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  EXPECT_EQ(LoadBitmap(module, "earth"), nullptr);
}

// The Moon icon's making on every screen: load, recolour the marker, black
// out a side, copy the bits and make an icon with a mask, then draw it.
TEST(LoadBitmap, MakesAnIconThroughGetBitmapBits) {
  const HINSTANCE module = lum::platform::register_module_resources(
      "gdi-icon-test", gdi_test::ResBuilder().entry(2, "moonicon", moon_like_dib()).bytes());
  for (ScreenDepth depth : {ScreenDepth::Mono, ScreenDepth::Sixteen, ScreenDepth::Palette, ScreenDepth::TrueColor}) {
    Screen screen(40, 40, depth);
    const RECT all{0, 0, 40, 40};
    FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBITMAP bitmap = LoadBitmap(module, "moonicon");
    HDC memory = CreateCompatibleDC(screen.dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Paints the red marker with the dark grey of its right-hand neighbour.
    SetPixel(memory, 20, 14, GetPixel(memory, 21, 14));
    BitBlt(memory, 0, 0, 16, 32, nullptr, 0, 0, BLACKNESS);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    // GetObject supplies the sizes because the layout differs with the depth: 32 rows of 16 bytes
    // on a 4-bit screen, 32 rows of 128 bytes on a 32-bit one.
    std::vector<BYTE> bits(std::size_t(bm.bmPlanes) * std::size_t(bm.bmHeight) * std::size_t(bm.bmWidthBytes));
    GetBitmapBits(bitmap, LONG(bits.size()), bits.data());
    // One mask bit per pixel, 4 bytes a row. A set bit keeps the screen's pixel and combines the
    // icon's colour with it by XOR, so black there leaves the screen as it was.
    std::vector<BYTE> mask(32 * 4, 0xFF);
    for (int y = 4; y < 24; ++y) {
      mask[std::size_t(y) * 4 + 1] = 0;  // columns 8 to 23 opaque
      mask[std::size_t(y) * 4 + 2] = 0;
    }
    // Width, height and depth come from the same BITMAP as the bits, so CreateIcon reads them in
    // the layout in which they were copied.
    HICON icon = CreateIcon(nullptr, bm.bmWidth, bm.bmHeight, BYTE(bm.bmPlanes), BYTE(bm.bmBitsPixel), mask.data(),
                            bits.data());
    ASSERT_NE(icon, nullptr);
    DrawIcon(screen.dc, 4, 4, icon);
    EXPECT_EQ(screen.rgb(4 + 10, 4 + 10), 0u) << gdi_test::depth_name(depth) << ": blacked-out half, opaque";
    // Icon pixel (2, 10) has its mask bit set and lies in the blacked-out half, so the white
    // background shows through.
    EXPECT_EQ(screen.rgb(4 + 2, 4 + 10), 0xFFFFFFu) << gdi_test::depth_name(depth) << ": transparent";
    if (depth != ScreenDepth::Mono) {
      EXPECT_EQ(screen.rgb(4 + 20, 4 + 14), 0x808080u) << gdi_test::depth_name(depth) << ": marker recoloured";
      EXPECT_EQ(screen.rgb(4 + 18, 4 + 10), 0xC0C0C0u) << gdi_test::depth_name(depth) << ": lit half";
    }
    DestroyIcon(icon);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
}

}  // namespace

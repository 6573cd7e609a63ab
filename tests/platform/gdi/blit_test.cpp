// BitBlt: DSTINVERT inverts the device value (the index on indexed screens,
// so that index XOR all-ones is the inverse colour; the RGB value on 32-bit
// screens), BLACKNESS writes black, SRCCOPY copies, all clipped to the
// target.
#include "platform/gdi/objects.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// Sets up a small screen, runs BitBlt on it and compares single pixels, either as the stored
// device value or as the RGB colour it shows. DSTINVERT and BLACKNESS need no source, so those
// tests pass a null source context, while the SRCCOPY tests read from a memory bitmap or from the
// screen itself. Pixels next to the target area are often checked too, to catch writes outside it.
struct InvertCase {
  ScreenDepth depth;
  std::uint32_t before;
  std::uint32_t after;
  std::uint32_t after_rgb;
};

TEST(DstInvert, InvertsTheDeviceValue) {
  // Each inverse is an XOR with all the depth's bits: 12 ^ 15 = 3 on 4 bits and 7 ^ 255 = 248 on
  // 8. The 32-bit case flips only the 24 colour bits, 0x123456 ^ 0xFFFFFF = 0xEDCBA9.
  const InvertCase cases[] = {
      {ScreenDepth::Mono, 0, 1, 0xFFFFFF},
      {ScreenDepth::Sixteen, 12, 3, 0x808000},   // blue sea -> dark yellow
      {ScreenDepth::Sixteen, 11, 4, 0x000080},   // yellow outline -> dark blue
      {ScreenDepth::Sixteen, 7, 8, 0x808080},    // light grey -> dark grey
      {ScreenDepth::Sixteen, 0, 15, 0xFFFFFF},
      {ScreenDepth::Palette, 0, 255, 0xFFFFFF},
      {ScreenDepth::Palette, 7, 248, 0x808080},
      {ScreenDepth::Palette, 1, 254, 0x00FFFF},
      {ScreenDepth::Palette, 130, 125, 0x000000},  // a free slot shows black
      {ScreenDepth::TrueColor, 0x123456, 0xEDCBA9, 0xEDCBA9},
  };
  for (const InvertCase& c : cases) {
    Screen screen(4, 1, c.depth);
    for (int x = 0; x < 4; ++x) screen.set_value(x, 0, c.before);
    // Only columns 1 and 2 are inverted; columns 0 and 3 must keep their value.
    ASSERT_TRUE(BitBlt(screen.dc, 1, 0, 2, 1, nullptr, 0, 0, DSTINVERT));
    EXPECT_EQ(screen.value(0, 0), c.before) << gdi_test::depth_name(c.depth);
    EXPECT_EQ(screen.value(1, 0), c.after) << gdi_test::depth_name(c.depth) << " from " << c.before;
    EXPECT_EQ(screen.rgb(2, 0), c.after_rgb) << gdi_test::depth_name(c.depth) << " from " << c.before;
    EXPECT_EQ(screen.value(3, 0), c.before) << gdi_test::depth_name(c.depth);
  }
}

TEST(DstInvert, TwiceRestoresAndIsClippedToTheScreen) {
  Screen screen(8, 4, ScreenDepth::Sixteen);
  for (int x = 0; x < 8; ++x) screen.set_value(x, 1, std::uint32_t(x));
  // Columns -3 to 16 are asked for, but only 0 to 7 exist.
  BitBlt(screen.dc, -3, 1, 20, 1, nullptr, 0, 0, DSTINVERT);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.value(x, 1), std::uint32_t(x) ^ 15u) << x;
  BitBlt(screen.dc, -3, 1, 20, 1, nullptr, 0, 0, DSTINVERT);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.value(x, 1), std::uint32_t(x)) << x;
  EXPECT_EQ(screen.changed(0).size(), 7u) << "only row 1 (pixel 0 holds 0)";
}

TEST(Blackness, WritesBlackWhateverWasThere) {
  for (ScreenDepth depth : {ScreenDepth::Mono, ScreenDepth::Sixteen, ScreenDepth::Palette, ScreenDepth::TrueColor}) {
    Screen screen(4, 4, depth);
    const RECT all{0, 0, 4, 4};
    // Starts from white, since black written on a black screen would prove nothing.
    FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    BitBlt(screen.dc, 1, 1, 2, 2, nullptr, 0, 0, BLACKNESS);
    EXPECT_EQ(screen.rgb(1, 1), 0u) << gdi_test::depth_name(depth);
    EXPECT_EQ(screen.rgb(2, 2), 0u) << gdi_test::depth_name(depth);
    EXPECT_EQ(screen.rgb(3, 3), 0xFFFFFFu) << gdi_test::depth_name(depth);
  }
}

TEST(SrcCopy, CopiesAMemoryBitmapClippedOnEverySide) {
  Screen screen(10, 10, ScreenDepth::Palette);
  HDC memory = CreateCompatibleDC(screen.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 6, 6);
  HGDIOBJ old = SelectObject(memory, bitmap);
  for (int y = 0; y < 6; ++y) {
    // A chequerboard of red and blue, so a copy that is off by one row or one column shows the
    // wrong colour.
    for (int x = 0; x < 6; ++x) SetPixel(memory, x, y, (x + y) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
  // Placed at (-2, 7): only columns 2..5 and rows 0..2 of the bitmap land.
  BitBlt(screen.dc, -2, 7, 6, 6, memory, 0, 0, SRCCOPY);
  // Screen columns 0 to 3 of rows 7 to 9 change. The count works because neither colour has the
  // value 0.
  EXPECT_EQ(screen.changed(0).size(), 4u * 3u);
  EXPECT_EQ(screen.rgb(0, 7), 0x0000FFu);  // bitmap (2, 0)
  EXPECT_EQ(screen.rgb(1, 7), 0xFF0000u);  // bitmap (3, 0)
  EXPECT_EQ(screen.rgb(3, 9), 0xFF0000u);  // bitmap (5, 2)
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

TEST(SrcCopy, AnOverlappingCopyWithinTheScreenReadsTheOldPixels) {
  Screen screen(6, 1, ScreenDepth::Palette);
  for (int x = 0; x < 6; ++x) screen.set_value(x, 0, std::uint32_t(10 + x));
  // Source and target overlap, shifted by one pixel. Copying in place from left to right would
  // spread the first 10 over the whole row.
  BitBlt(screen.dc, 1, 0, 5, 1, screen.dc, 0, 0, SRCCOPY);
  const std::uint32_t expected[6] = {10, 10, 11, 12, 13, 14};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(screen.value(x, 0), expected[x]) << x;
}

TEST(SrcCopy, MonochromeSourcesTakeTheTargetsTextAndBackgroundColours) {
  Screen screen(2, 1, ScreenDepth::Sixteen);
  HDC memory = CreateCompatibleDC(screen.dc);
  // The leftmost pixel is the highest bit, so 0x40 reads as 0, 1. The second byte pads the row to
  // a 16-bit word.
  const BYTE bits[2] = {0x40, 0};  // pixel 0 black (0), pixel 1 white (1)
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
  HGDIOBJ old = SelectObject(memory, mono);
  // The colours are set on the target context, because the copy takes them from there and not from
  // the memory context.
  SetTextColor(screen.dc, RGB(255, 0, 0));
  SetBkColor(screen.dc, RGB(0, 0, 255));
  BitBlt(screen.dc, 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(screen.value(0, 0), 9u) << "0 bits take the text colour";
  EXPECT_EQ(screen.value(1, 0), 12u) << "1 bits take the background colour";
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(mono);
}

}  // namespace

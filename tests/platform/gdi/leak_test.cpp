// The platform counts its live device contexts, drawing objects and icons,
// so that a frame can be shown to leave none behind.
#include "platform/gdi/objects.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::live_dc_count;
using lum::platform::gdi::live_icon_count;
using lum::platform::gdi::live_object_count;
using lum::platform::gdi::ScreenDepth;

// Building a Counts reads the three live counters through its member initialisers, so a plain
// declaration is a snapshot of that moment. The counting tests take one, make and release objects,
// then call expect_same, which takes a second snapshot and compares the two. The first must come
// after the Screen, whose constructor opens a device context, and before anything the test itself
// makes. The remaining test checks that a bitmap can be selected into one context at a time.
struct Counts {
  int dcs = live_dc_count();
  int objects = live_object_count();
  int icons = live_icon_count();
};

void expect_same(const Counts& before, const char* what) {
  const Counts now;
  EXPECT_EQ(now.dcs, before.dcs) << what << ": device contexts";
  EXPECT_EQ(now.objects, before.objects) << what << ": drawing objects";
  EXPECT_EQ(now.icons, before.icons) << what << ": icons";
}

// One frame of the saver's kind: a memory context with a bitmap, a pen, a
// brush, a palette, a font and an icon, all made, used and released.
void draw_frame(HDC screen) {
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 32);
  HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  HGDIOBJ old_pen = SelectObject(memory, pen);
  const POINT line[3] = {{0, 0}, {63, 31}, {0, 31}};
  Polyline(memory, line, 3);
  // Deselect before deleting: as the deleted bitmap test below shows, an object a context still
  // holds stays alive and counted after DeleteObject.
  SelectObject(memory, old_pen);
  DeleteObject(pen);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  const RECT r{0, 0, 64, 32};
  FillRect(memory, &r, brush);
  // FillRect takes the brush as an argument and never selects it, so it can be deleted at once.
  DeleteObject(brush);
  BitBlt(screen, 0, 0, 64, 32, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old_bitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);

  // Laid out like a LOGPALETTE with a single entry: two words, then the entry. The count must
  // match the entries that follow.
  struct {
    WORD version = 0x300, count = 1;
    PALETTEENTRY entry = {1, 2, 3, PC_NOCOLLAPSE};
  } log;
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
  HPALETTE old_palette = SelectPalette(screen, palette, FALSE);
  RealizePalette(screen);
  // The screen context belongs to the caller and outlives this function, so the old palette, and
  // the old font further down, go back in before ours are deleted.
  SelectPalette(screen, old_palette, FALSE);
  DeleteObject(palette);

  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  HGDIOBJ old_font = SelectObject(screen, font);
  RECT text{0, 0, 200, 20};
  DrawText(screen, "frame", -1, &text, DT_SINGLELINE);
  SelectObject(screen, old_font);
  DeleteObject(font);

  // Icon rows are padded to 16 bits, so two rows of two 1-bit pixels take four bytes: a white row,
  // then a black one.
  const BYTE and_bits[4] = {0, 0, 0, 0};
  const BYTE xor_bits[4] = {0xFF, 0xFF, 0, 0};
  HICON icon = CreateIcon(nullptr, 2, 2, 1, 1, and_bits, xor_bits);
  DrawIcon(screen, 10, 10, icon);
  DestroyIcon(icon);
}

TEST(LiveObjects, AFrameLeavesNoneBehind) {
  Screen screen(200, 100, ScreenDepth::Palette);
  GetStockObject(BLACK_BRUSH);  // the stock objects are made once and never counted
  const Counts before;
  // Each pass opens and closes its own context, and anything left behind adds up over the passes.
  for (int i = 0; i < 3; ++i) {
    HDC dc = lum::platform::gdi::open_dc(POINT{0, 0}, {RECT{0, 0, 200, 100}});
    draw_frame(dc);
    lum::platform::gdi::close_dc(dc);
  }
  expect_same(before, "three frames");
}

TEST(LiveObjects, CountWhatIsMadeUntilItIsDeleted) {
  Screen screen(8, 8, ScreenDepth::Palette);
  const Counts before;
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HDC memory = CreateCompatibleDC(screen.dc);
  // Only the pen adds to the object count; the memory context shows up in the context count alone.
  EXPECT_EQ(live_object_count(), before.objects + 1);
  EXPECT_EQ(live_dc_count(), before.dcs + 1);
  DeleteObject(pen);
  DeleteDC(memory);
  expect_same(before, "made and deleted");
}

TEST(LiveObjects, ABitmapDeletedWhileSelectedGoesWithItsContext) {
  Screen screen(8, 8, ScreenDepth::Palette);
  const Counts before;
  HDC memory = CreateCompatibleDC(screen.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 4, 4);
  SelectObject(memory, bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(live_object_count(), before.objects + 1) << "kept while the context holds it";
  EXPECT_EQ(SelectObject(memory, bitmap), nullptr) << "a deleted object cannot be selected again";
  EXPECT_FALSE(DeleteObject(bitmap)) << "nor deleted twice";
  const RECT r{0, 0, 4, 4};
  EXPECT_TRUE(FillRect(memory, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))))
      << "the context still draws on it";
  // This drops the last hold on the bitmap, so the object count falls here and not at
  // DeleteObject.
  DeleteDC(memory);
  expect_same(before, "context deleted");
}

TEST(LiveObjects, StockObjectsAreNeitherCountedNorDeleted) {
  Screen screen(8, 8, ScreenDepth::Palette);
  const Counts before;
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, SYSTEM_FONT, DEFAULT_PALETTE}) {
    HGDIOBJ stock = GetStockObject(i);
    ASSERT_NE(stock, nullptr) << i;
    EXPECT_FALSE(DeleteObject(stock)) << i;
    EXPECT_EQ(GetStockObject(i), stock) << i;
  }
  // 9 is a gap in the stock object numbers, between NULL_PEN and the first font.
  EXPECT_EQ(GetStockObject(9), nullptr);
  expect_same(before, "stock objects");
}

TEST(LiveObjects, ABitmapGoesIntoOneContextAtATime) {
  Screen screen(8, 8, ScreenDepth::Palette);
  HDC a = CreateCompatibleDC(screen.dc);
  HDC b = CreateCompatibleDC(screen.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 4, 4);
  HGDIOBJ old = SelectObject(a, bitmap);
  // A fresh memory context already holds a bitmap, which is what the first selection returns.
  EXPECT_NE(old, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_EQ(SelectObject(screen.dc, bitmap), nullptr) << "not into a window's context";
  SelectObject(a, old);
  DeleteDC(a);
  DeleteDC(b);
  DeleteObject(bitmap);
}

}  // namespace

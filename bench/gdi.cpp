// Drawing costs of a frame: the colour map stretched from its 620 by 310
// pixels to a 960 by 480 placement on an 8-bit screen, the copy of an
// outline image, the inversion of lit spans, and the text line.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "win16.h"

namespace {

using lum::platform::gdi::ScreenDepth;

// Creates the screen before opening a context onto it, and closes the context on destruction.
// Declared first in each benchmark, it outlives the GDI objects they select into dc.
struct Frame {
  explicit Frame(ScreenDepth depth) {
    lum::platform::gdi::create_screen(1280, 1024, depth);
    dc = lum::platform::gdi::open_dc(POINT{0, 0}, {RECT{0, 0, 1280, 1024}});
  }
  ~Frame() { lum::platform::gdi::close_dc(dc); }
  HDC dc;
};

// The colour map's layout: 8 bits, a table of 246 palette indexes, 620 by
// 310 pixels using indexes 0-115 and 128-243.
struct EarthLike {
  EarthLike() : bytes(sizeof(BITMAPINFOHEADER) + 256 * 4 + 620 * 310) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 620;
    h.biHeight = 310;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biClrUsed = 246;
    std::memcpy(bytes.data(), &h, sizeof h);
    for (int i = 0; i < 246; ++i) {
      // Each table entry is a 16-bit palette index, low byte first, as DIB_PAL_COLORS expects;
      // entry i names palette index i.
      bytes[sizeof h + std::size_t(i) * 2] = std::uint8_t(i);
      bytes[sizeof h + std::size_t(i) * 2 + 1] = 0;
    }
    // The pixels begin 246 * 4 bytes after the header although the table fills 246 * 2.
    // StretchDIBits gets the pixel address apart from the header, so the gap has no effect.
    std::uint8_t* pixels = bytes.data() + sizeof h + 246 * 4;
    // Even rows use 128-243 and odd rows 0-115: pixel 20 is 128 + 140 % 116 = 152, and pixel 620,
    // the first of row 1, is 128 + 48 - 128 = 48.
    for (std::size_t i = 0; i < 620u * 310u; ++i) pixels[i] = std::uint8_t(128 + (i * 7) % 116 - ((i / 620) % 2) * 128);
    bits = pixels;
  }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  std::vector<std::uint8_t> bytes;
  // Points into bytes, so it holds only while that buffer is neither resized nor freed.
  const std::uint8_t* bits = nullptr;
};

void BM_StretchEarthTo960x480(benchmark::State& state) {
  Frame frame(ScreenDepth::Palette);
  EarthLike earth;
  // Laid out like LOGPALETTE, whose own entry array has room for one colour, so that it can be
  // cast below.
  struct {
    WORD version = 0x300, count = 246;
    PALETTEENTRY entries[246];
  } log;
  for (int i = 0; i < 246; ++i) log.entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), PC_NOCOLLAPSE};
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
  // The palette has to be selected and realized before the loop, since the bitmap's colours are
  // indexes into it.
  HPALETTE old = SelectPalette(frame.dc, palette, FALSE);
  RealizePalette(frame.dc);
  SetStretchBltMode(frame.dc, COLORONCOLOR);
  for (auto _ : state) {
    StretchDIBits(frame.dc, 100, 100, 961, 481, 0, 0, 620, 310, earth.bits, earth.info(), DIB_PAL_COLORS, SRCCOPY);
  }
  // Counts destination pixels, 961 * 481 = 462241 a pass.
  state.SetItemsProcessed(state.iterations() * 961 * 481);
  // The old palette goes back first, because a palette should not be deleted while selected.
  SelectPalette(frame.dc, old, FALSE);
  DeleteObject(palette);
}
BENCHMARK(BM_StretchEarthTo960x480)->Unit(benchmark::kMillisecond);

void BM_BitBltOutline640x320(benchmark::State& state) {
  Frame frame(ScreenDepth::Sixteen);
  HDC memory = CreateCompatibleDC(frame.dc);
  HBITMAP bitmap = CreateCompatibleBitmap(frame.dc, 640, 320);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The bitmap is made once outside the loop, so only the copy is timed.
  for (auto _ : state) BitBlt(frame.dc, 17, 33, 640, 320, memory, 0, 0, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 640 * 320);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}
BENCHMARK(BM_BitBltOutline640x320)->Unit(benchmark::kMillisecond);

void BM_InvertLitSpans(benchmark::State& state) {
  Frame frame(ScreenDepth::Sixteen);
  for (auto _ : state) {
    // DSTINVERT reads no source, hence the null context. The left edge moves with the row, from 17
    // to 66, and a second pass over the same spans restores the pixels.
    for (int row = 0; row < 320; ++row) BitBlt(frame.dc, 17 + row % 50, 33 + row, 320, 1, nullptr, 0, 0, DSTINVERT);
  }
  // Counts spans, not pixels.
  state.SetItemsProcessed(state.iterations() * 320);
}
BENCHMARK(BM_InvertLitSpans)->Unit(benchmark::kMicrosecond);

void BM_DrawTextLine(benchmark::State& state) {
  Frame frame(ScreenDepth::Palette);
  // With OPAQUE the text's background is painted too, so each pass covers the text of the one
  // before.
  SetBkMode(frame.dc, OPAQUE);
  SetBkColor(frame.dc, RGB(0, 0, 0));
  SetTextColor(frame.dc, RGB(0, 255, 0));
  for (auto _ : state) {
    RECT band{160, 104, 800, 120};
    DrawText(frame.dc, "   3:07:09 PM PST Wed 3/05/97   ", -1, &band, DT_SINGLELINE | DT_BOTTOM | DT_CENTER | DT_NOCLIP);
  }
}
BENCHMARK(BM_DrawTextLine)->Unit(benchmark::kMicrosecond);

}  // namespace

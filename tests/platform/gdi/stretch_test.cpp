// StretchDIBits in COLORONCOLOR mode drops or repeats whole rows and
// columns and never blends; SetDIBitsToDevice copies one to one. Both read
// bottom-up pictures from their lower-left corner.
#include <string>

#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Dib;
using gdi_test::make_dib;
using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

// A one-row 8-bit picture whose pixel i is colour-table index i; the table
// holds the static colours at their own slots, so values read back equal
// source columns.
Dib row_picture(int width) {
  std::vector<std::uint32_t> colors;
  std::vector<std::uint8_t> pixels;
  const std::uint32_t statics[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                     0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
  for (int i = 0; i < width; ++i) {
    colors.push_back(statics[i]);
    pixels.push_back(std::uint8_t(i));
  }
  while (pixels.size() % 4) pixels.push_back(0);
  return make_dib(width, 1, 8, BI_RGB, colors, pixels);
}

struct StretchCase {
  int source_width;
  int dest_width;
  const char* columns;  // source column of each destination column
};

TEST(StretchDIBits, ColorOnColorDropsOrRepeatsColumns) {
  const StretchCase cases[] = {
      {4, 8, "00112233"}, {8, 4, "0246"}, {3, 7, "0001122"}, {5, 5, "01234"}, {7, 3, "024"}, {2, 5, "00011"},
  };
  for (const StretchCase& c : cases) {
    Screen screen(10, 1, ScreenDepth::Palette);
    const Dib dib = row_picture(c.source_width);
    SetStretchBltMode(screen.dc, COLORONCOLOR);
    StretchDIBits(screen.dc, 0, 0, c.dest_width, 1, 0, 0, c.source_width, 1, dib.bits(), dib.info(), DIB_RGB_COLORS,
                  SRCCOPY);
    std::string got;
    for (int x = 0; x < c.dest_width; ++x) got += char('0' + screen.value(x, 0));
    EXPECT_EQ(got, c.columns) << c.source_width << " to " << c.dest_width;
  }
}

// A 2 by 3 picture (4 bits), rows bottom-up: stored first is the bottom row.
Dib column_picture() {
  std::vector<std::uint32_t> colors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // Bottom row pixels 1 1, middle 2 2, top 3 3; rows padded to 4 bytes.
  std::vector<std::uint8_t> pixels = {0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0};
  return make_dib(2, 3, 4, BI_RGB, colors, pixels);
}

TEST(StretchDIBits, RowsAreRepeatedAndTheTopRowComesFirst) {
  Screen screen(2, 6, ScreenDepth::Sixteen);
  const Dib dib = column_picture();
  SetStretchBltMode(screen.dc, COLORONCOLOR);
  StretchDIBits(screen.dc, 0, 0, 2, 6, 0, 0, 2, 3, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
  const std::uint32_t rows[6] = {12, 12, 10, 10, 9, 9};  // blue (top), green, red (bottom)
  for (int y = 0; y < 6; ++y) EXPECT_EQ(screen.value(0, y), rows[y]) << "row " << y;
}

TEST(StretchDIBits, TheSourceRectangleCountsRowsFromTheBottom) {
  Screen screen(2, 2, ScreenDepth::Sixteen);
  const Dib dib = column_picture();
  // Source y 0, height 2: the bottom two rows (green above red).
  StretchDIBits(screen.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(screen.value(0, 0), 10u);
  EXPECT_EQ(screen.value(0, 1), 9u);
}

TEST(SetDIBitsToDevice, CopiesOneToOneAtThePlace) {
  Screen screen(5, 5, ScreenDepth::TrueColor);
  const Dib dib = column_picture();
  EXPECT_EQ(SetDIBitsToDevice(screen.dc, 2, 1, 2, 3, 0, 0, 0, 3, dib.bits(), dib.info(), DIB_RGB_COLORS), 3);
  EXPECT_EQ(screen.value(2, 1), 0x0000FFu);
  EXPECT_EQ(screen.value(3, 2), 0x00FF00u);
  EXPECT_EQ(screen.value(2, 3), 0xFF0000u);
  EXPECT_EQ(screen.changed(0).size(), 6u);
}

TEST(DibColors, PaletteColoursIndexTheSelectedPalette) {
  Screen screen(3, 1, ScreenDepth::Palette);
  struct {
    WORD version = 0x300, count = 3;
    PALETTEENTRY entries[3] = {{10, 20, 30, PC_NOCOLLAPSE}, {40, 50, 60, PC_NOCOLLAPSE}, {70, 80, 90, PC_NOCOLLAPSE}};
  } log;
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
  HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
  RealizePalette(screen.dc);
  // Colour table words 2, 0, 1; pixels 0, 1, 2.
  const Dib dib = make_dib(3, 1, 8, BI_RGB, {2, 0, 1}, {0, 1, 2, 0}, true);
  SetDIBitsToDevice(screen.dc, 0, 0, 3, 1, 0, 0, 0, 1, dib.bits(), dib.info(), DIB_PAL_COLORS);
  EXPECT_EQ(screen.rgb(0, 0), 0x46505Au);  // palette entry 2
  EXPECT_EQ(screen.rgb(1, 0), 0x0A141Eu);  // entry 0
  EXPECT_EQ(screen.rgb(2, 0), 0x28323Cu);  // entry 1
  SelectPalette(screen.dc, old, FALSE);
  DeleteObject(palette);
}

TEST(DibColors, RgbColoursTakeTheNearestColourOfTheDevice) {
  struct Case {
    ScreenDepth depth;
    std::uint32_t color;
    std::uint32_t shown;
  };
  const Case cases[] = {
      {ScreenDepth::Mono, 0x303030, 0x000000},   {ScreenDepth::Mono, 0xD0D0D0, 0xFFFFFF},
      {ScreenDepth::Sixteen, 0xF01010, 0xFF0000}, {ScreenDepth::Palette, 0x7F7F7F, 0x808080},
      {ScreenDepth::TrueColor, 0x7F7F7F, 0x7F7F7F},
  };
  for (const Case& c : cases) {
    Screen screen(1, 1, c.depth);
    const Dib dib = make_dib(1, 1, 8, BI_RGB, {c.color}, {0, 0, 0, 0});
    SetDIBitsToDevice(screen.dc, 0, 0, 1, 1, 0, 0, 0, 1, dib.bits(), dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(screen.rgb(0, 0), c.shown) << gdi_test::depth_name(c.depth);
  }
}

TEST(DibColors, MalformedHeadersDrawNothing) {
  Screen screen(4, 4, ScreenDepth::Palette);
  Dib dib = column_picture();
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib.bytes.data(), sizeof h);
  for (int variant = 0; variant < 4; ++variant) {
    BITMAPINFOHEADER bad = h;
    if (variant == 0) bad.biSize = 12;
    if (variant == 1) bad.biBitCount = 3;
    if (variant == 2) bad.biCompression = BI_RLE8;  // RLE8 with 4 bits
    if (variant == 3) bad.biWidth = -2;
    Dib copy = dib;
    std::memcpy(copy.bytes.data(), &bad, sizeof bad);
    EXPECT_EQ(StretchDIBits(screen.dc, 0, 0, 4, 4, 0, 0, 2, 3, copy.bits(), copy.info(), DIB_RGB_COLORS, SRCCOPY), 0)
        << "variant " << variant;
  }
  EXPECT_TRUE(screen.changed(0).empty());
}

}  // namespace

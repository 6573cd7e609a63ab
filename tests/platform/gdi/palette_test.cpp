// Palettes on an 8-bit screen: the twenty static colours stay at slots 0-9
// and 246-255; realising a palette in the foreground gives every
// PC_NOCOLLAPSE entry a slot of its own and lets other entries share a slot
// that already shows their colour.
#include <set>
#include <vector>

#include "platform/gdi/system_palette.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

struct LogPalette {
  WORD version = 0x300;
  WORD count = 0;
  PALETTEENTRY entries[256] = {};
  const LOGPALETTE* get() const { return reinterpret_cast<const LOGPALETTE*>(this); }
};

// The colour map's palette: 117 half-bright entries, 11 black without
// flags, 117 full-bright entries, 1 black.
LogPalette earth_like_palette() {
  LogPalette p;
  p.count = 246;
  for (int i = 0; i < 117; ++i) {
    const BYTE r = BYTE(i), g = BYTE(100 + i / 2), b = BYTE(50);
    p.entries[i] = {BYTE(r / 2), BYTE(g / 2), BYTE(b / 2), PC_NOCOLLAPSE};
    p.entries[128 + i] = {r, g, b, PC_NOCOLLAPSE};
  }
  return p;
}

TEST(SystemPalette, HoldsTheStaticColoursAtBothEnds) {
  Screen screen(4, 4, ScreenDepth::Palette);
  PALETTEENTRY system[256];
  ASSERT_EQ(GetSystemPaletteEntries(screen.dc, 0, 256, system), 256u);
  EXPECT_EQ(RGB(system[0].peRed, system[0].peGreen, system[0].peBlue), RGB(0, 0, 0));
  EXPECT_EQ(RGB(system[7].peRed, system[7].peGreen, system[7].peBlue), RGB(192, 192, 192));
  EXPECT_EQ(RGB(system[248].peRed, system[248].peGreen, system[248].peBlue), RGB(128, 128, 128));
  EXPECT_EQ(RGB(system[249].peRed, system[249].peGreen, system[249].peBlue), RGB(255, 0, 0));
  EXPECT_EQ(RGB(system[255].peRed, system[255].peGreen, system[255].peBlue), RGB(255, 255, 255));
  // The first eight static colours' inverses sit at index XOR 255.
  for (int i = 0; i < 8; ++i) {
    const PALETTEENTRY a = system[i], b = system[255 - i];
    EXPECT_LE(std::abs(a.peRed + b.peRed - 255) + std::abs(a.peGreen + b.peGreen - 255) +
                  std::abs(a.peBlue + b.peBlue - 255),
              3 * 100)
        << "slot " << i;
  }
}

TEST(RealizePalette, GivesNoCollapseEntriesSlotsOfTheirOwn) {
  Screen screen(4, 4, ScreenDepth::Palette);
  const LogPalette log = earth_like_palette();
  HPALETTE palette = CreatePalette(log.get());
  ASSERT_NE(palette, nullptr);
  HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(screen.dc), 234u) << "117 + 117 slots taken";
  EXPECT_EQ(RealizePalette(screen.dc), 0u) << "already realised";

  // Each entry drawn through PALETTEINDEX lands on a slot of its own,
  // showing its colour; the black entries share the static black.
  std::set<std::uint32_t> slots;
  for (int i = 0; i < 246; ++i) {
    SetPixel(screen.dc, 0, 0, PALETTEINDEX(i));
    const std::uint32_t slot = screen.value(0, 0);
    const PALETTEENTRY& e = log.entries[i];
    EXPECT_EQ(screen.rgb(0, 0), (std::uint32_t(e.peRed) << 16) | (std::uint32_t(e.peGreen) << 8) | e.peBlue)
        << "entry " << i;
    if (e.peFlags & PC_NOCOLLAPSE) {
      EXPECT_TRUE(slot >= 10 && slot < 246) << "entry " << i << " at slot " << slot;
      EXPECT_TRUE(slots.insert(slot).second) << "entry " << i << " shares slot " << slot;
    } else {
      EXPECT_EQ(slot, 0u) << "entry " << i;
    }
  }
  // The static colours are untouched.
  EXPECT_EQ(lum::platform::gdi::system_palette().color(7), 0xC0C0C0u);
  EXPECT_EQ(lum::platform::gdi::system_palette().color(255), 0xFFFFFFu);
  SelectPalette(screen.dc, old, FALSE);
  DeleteObject(palette);
}

TEST(RealizePalette, CollapsesPlainEntriesOntoShownColoursAndRunsOutGracefully) {
  Screen screen(2, 2, ScreenDepth::Palette);
  LogPalette log;
  log.count = 256;
  log.entries[0] = {255, 0, 0, 0};               // the static red
  log.entries[1] = {255, 0, 0, PC_NOCOLLAPSE};   // red again, in a slot of its own
  for (int i = 2; i < 256; ++i) log.entries[i] = {BYTE(i), 1, 2, PC_NOCOLLAPSE};
  HPALETTE palette = CreatePalette(log.get());
  HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(screen.dc), 236u) << "all free slots, no more";
  SetPixel(screen.dc, 0, 0, PALETTEINDEX(0));
  EXPECT_EQ(screen.value(0, 0), 249u);
  SetPixel(screen.dc, 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(screen.value(0, 0), 10u);
  // Entries past the free slots take the nearest colour shown.
  // Entries 1 to 236 got the 236 slots; entry 240 takes the nearest colour
  // shown, entry 236's; entry 255 a red.
  SetPixel(screen.dc, 0, 0, PALETTEINDEX(240));
  EXPECT_EQ(screen.rgb(0, 0), 0xEC0102u);
  SetPixel(screen.dc, 0, 0, PALETTEINDEX(255));
  EXPECT_EQ(screen.rgb(0, 0), 0xFF0000u);
  SelectPalette(screen.dc, old, FALSE);
  DeleteObject(palette);
}

TEST(RealizePalette, DoesNothingOffEightBitScreens) {
  for (ScreenDepth depth : {ScreenDepth::Mono, ScreenDepth::Sixteen, ScreenDepth::TrueColor}) {
    Screen screen(2, 2, depth);
    const LogPalette log = earth_like_palette();
    HPALETTE palette = CreatePalette(log.get());
    HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(screen.dc), 0u) << gdi_test::depth_name(depth);
    // Palette indexes still give the entry's colour, matched to the device.
    SetPixel(screen.dc, 0, 0, PALETTEINDEX(128 + 100));
    if (depth == ScreenDepth::TrueColor) {
      EXPECT_EQ(screen.value(0, 0), (100u << 16) | (150u << 8) | 50u);
    }
    SelectPalette(screen.dc, old, FALSE);
    DeleteObject(palette);
  }
}

TEST(RealizePalette, AfreshOnANewScreen) {
  const LogPalette log = earth_like_palette();
  HPALETTE palette = CreatePalette(log.get());
  {
    Screen screen(2, 2, ScreenDepth::Palette);
    HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(screen.dc), 234u);
    SelectPalette(screen.dc, old, FALSE);
  }
  Screen screen(2, 2, ScreenDepth::Palette);
  HPALETTE old = SelectPalette(screen.dc, palette, FALSE);
  EXPECT_EQ(RealizePalette(screen.dc), 234u) << "the new screen's system palette holds none of its colours";
  SetPixel(screen.dc, 0, 0, PALETTEINDEX(130));
  EXPECT_EQ(screen.rgb(0, 0), (2u << 16) | (101u << 8) | 50u);
  SelectPalette(screen.dc, old, FALSE);
  DeleteObject(palette);
}

TEST(CreatePalette, RefusesWhatIsNoPalette) {
  LogPalette log;
  log.count = 0;
  EXPECT_EQ(CreatePalette(log.get()), nullptr);
  log.count = 2;
  log.version = 0x200;
  EXPECT_EQ(CreatePalette(log.get()), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

}  // namespace

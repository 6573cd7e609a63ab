// The Moon icon: the picture shaded to the phase as the built icon shows it,
// the red marker that never shows, when it is shaded and placed anew, and
// the option that turns it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/gdi/objects.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/memory/global_memory.h"
#include "platform/kernel/resources/modules.h"
#include "render/moon_icon.h"
#include "render/saver_globals.h"
#include "tests/support/screen_rgb.h"

namespace lum::test {
namespace {

const std::uint32_t kBackground = 0xFF00FFu;  // a colour the picture does not hold
const std::uint32_t kBlack = 0u;

class Moon : public ::testing::Test {
 protected:
  Moon() : session_(Options()) {}
  static platform::headless::HeadlessOptions Options() {
    platform::headless::HeadlessOptions o;
    o.screen = {200, 100, 32};
    return o;
  }
  // Picture() comes last because it loads through SaverInstance and makes its memory DC from dc_.
  // MoonIcon and Settings are globals shared by the tests, so each test starts from a reset icon
  // with the option on.
  void SetUp() override {
    ResetMoonIcon();
    SaverInstance = platform::program_instance();
    Settings.ShowMoon = 1;
    dc_ = GetDC(nullptr);
    raw_ = Picture();
  }
  void TearDown() override {
    ResetMoonIcon();
    ReleaseDC(nullptr, dc_);
    Settings = SaverSettings{0, 1, 1};
  }

  // The MOONICON picture as loaded, 32 rows of 32 pixels.
  std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> out(32 * 32);
    HDC memory = CreateCompatibleDC(dc_);
    HBITMAP bitmap = LoadBitmap(SaverInstance, "moonicon");
    EXPECT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) out[static_cast<std::size_t>(y * 32 + x)] = ScreenRgb(GetPixel(memory, x, y));
    }
    // The old bitmap goes back in first: GDI does not delete a bitmap that is still selected into
    // a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return out;
  }

  // The built icon drawn over kBackground, 32 rows of 32 pixels.
  std::vector<std::uint32_t> Shown(double phase) {
    // The build leaves its result in the global MoonIcon, so after Shown returns the last phase
    // asked for is still the current icon.
    BuildMoonIcon(dc_, phase);
    EXPECT_NE(MoonIcon.icon, nullptr);
    RECT r{0, 0, 32, 32};
    // This must stay the colour of kBackground. Its red and blue parts are equal, so the COLORREF
    // byte order, the reverse of the screen's 0xRRGGBB, makes no difference.
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
    DrawIcon(dc_, 0, 0, MoonIcon.icon);
    const auto rgb = platform::gdi::screen_rgb();
    std::vector<std::uint32_t> out(32 * 32);
    for (int y = 0; y < 32; ++y) {
      // A screen row is 200 pixels long while a row of the result is 32, hence the two different
      // strides. The mask drops the byte above the colour.
      for (int x = 0; x < 32; ++x) out[static_cast<std::size_t>(y * 32 + x)] = rgb[static_cast<std::size_t>(y * 200 + x)] & 0xFFFFFF;
    }
    return out;
  }
  std::uint32_t Raw(int x, int y) const { return raw_[static_cast<std::size_t>(y * 32 + x)]; }
  // The mask has one bit a pixel and four bytes a row, the leftmost pixel in the high bit, and a
  // clear bit means opaque. Pixel (20, 14) is byte 14 * 4 + 2 = 58, bit 0x80 >> 4 = 0x08.
  static bool Opaque(int x, int y) { return (MoonMask[y * 4 + x / 8] & (0x80 >> (x % 8))) == 0; }

  platform::headless::HeadlessSession session_;
  HDC dc_ = nullptr;
  std::vector<std::uint32_t> raw_;
};

TEST_F(Moon, TheMaskIsOpaqueExactlyWhereThePictureIsNotBlack) {
  for (int y = 0; y < 32; ++y) {
    // The other tests rest on this match: it lets them tell a black pixel of the unlit disc, which
    // is opaque, from the black round the disc, which lets the screen through.
    for (int x = 0; x < 32; ++x) EXPECT_EQ(Opaque(x, y), Raw(x, y) != kBlack) << x << "," << y;
  }
}

TEST_F(Moon, FullMoonShowsTheWholeDiscAndOutsideItTheScreen) {
  const auto shown = Shown(0.5);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Three outcomes are possible: the background where the mask is transparent, the right
      // neighbour's colour at the marker (20, 14), and the picture's own pixel elsewhere.
      const std::uint32_t expected = !Opaque(x, y) ? kBackground : (x == 20 && y == 14) ? Raw(21, 14) : Raw(x, y);
      ASSERT_EQ(shown[static_cast<std::size_t>(y * 32 + x)], expected) << x << "," << y;
    }
  }
}

// Rows of the built icon: which opaque columns keep the picture, the rest
// of the opaque ones being black.
struct RowCase {
  double phase;
  int row;
  int keptFrom, keptTo;  // columns kept (may reach beyond the opaque ones)
};

TEST_F(Moon, EachRowKeepsTheColumnsItsPhaseLights) {
  // Phase 0.25 lights the right side from column 16 on, 0.75 the left side up to it. At phase 0.6
  // row 14 is lit from column 2 to 27, which agrees with 16 - 14 * cos(216 degrees) = 27.3. Even
  // at phase 0 one column stays lit. Rows 1 and 27 lie equally far from row 14 and so share their
  // spans.
  const RowCase cases[] = {
      {0.25, 14, 16, 30}, {0.25, 1, 16, 21}, {0.25, 27, 16, 21}, {0.6, 14, 2, 27}, {0.6, 1, 10, 20},
      {0.6, 27, 10, 20},  {0.0, 14, 30, 30}, {0.0, 1, 21, 21},   {0.0, 27, 21, 21}, {0.75, 14, 2, 16},
  };
  for (const RowCase& c : cases) {
    // A build that fails keeps the previous icon, so without the reset the null check in Shown
    // could pass on the icon of the case before.
    ResetMoonIcon();
    const auto shown = Shown(c.phase);
    for (int x = 0; x < 32; ++x) {
      if (!Opaque(x, c.row)) {
        EXPECT_EQ(shown[static_cast<std::size_t>(c.row * 32 + x)], kBackground) << "phase " << c.phase << " row " << c.row;
        continue;
      }
      const bool kept = x >= c.keptFrom && x <= c.keptTo;
      const std::uint32_t picture = (x == 20 && c.row == 14) ? Raw(21, 14) : Raw(x, c.row);
      EXPECT_EQ(shown[static_cast<std::size_t>(c.row * 32 + x)], kept ? picture : kBlack)
          << "phase " << c.phase << ", row " << c.row << ", column " << x;
    }
  }
  // First quarter: every disc column left of 16 is black, in every row.
  const auto quarter = Shown(0.25);
  for (int y = 1; y <= 27; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (!Opaque(x, y)) continue;
      EXPECT_EQ(quarter[static_cast<std::size_t>(y * 32 + x)], kBlack) << x << "," << y;
    }
  }
}

TEST_F(Moon, TheRedMarkerIsNeverSeen) {
  // If the picture held no red here, the loop below would pass without testing anything.
  ASSERT_EQ(Raw(20, 14), 0xFF0000u) << "the picture's marker";
  for (double phase : {0.0, 0.1, 0.25, 0.5, 0.6, 0.75, 0.9}) {
    const auto shown = Shown(phase);
    for (std::uint32_t p : shown) EXPECT_NE(p, 0xFF0000u) << "phase " << phase;
  }
  // At phase 0.25 row 14 is lit from column 16 on, so column 20 shows a picture colour and not the
  // black of the dark side.
  EXPECT_EQ(Shown(0.25)[14 * 32 + 20], Raw(21, 14)) << "it takes its right neighbour's colour";
}

TEST_F(Moon, ShadedAnewAfterFiveMinutesEitherWayAndPlacedAnewAfterOne) {
  // Julian dates count days, so a minute is 1/1440. A double of this size still resolves well
  // under a millisecond, far finer than the 30 seconds of the shortest step.
  const JulianDate d0 = 2461396.0;
  const double minute = 1.0 / 1440;
  struct Case {
    const char* name;
    double after;  // minutes after the first update
    bool shaded;
    bool placed;
  };
  const Case cases[] = {
      {"6 minutes later", 6, true, true},    {"4 minutes later", 4, false, true},
      {"6 minutes earlier", -6, true, true}, {"4 minutes earlier", -4, false, true},
      {"30 seconds later", 0.5, false, false},
  };
  for (const Case& c : cases) {
    ResetMoonIcon();
    // After the reset no date is set, so this first update both shades and places the icon, and
    // the two dates start out equal.
    UpdateMoon(dc_, MapPlacement{10, 20, 170, 100}, d0);
    ASSERT_EQ(MoonIcon.imageDate, d0);
    ASSERT_EQ(MoonIcon.placementDate, d0);
    ASSERT_TRUE(MoonIcon.onScreen);
    const double phase = MoonIcon.phase;
    const JulianDate later = d0 + c.after * minute;
    UpdateMoon(dc_, MapPlacement{10, 20, 170, 100}, later);
    EXPECT_EQ(MoonIcon.imageDate, c.shaded ? later : d0) << c.name;
    // Six minutes move the phase by only about 0.00014 of a cycle, yet as doubles the two values
    // differ, so plain inequality shows whether it was computed again.
    EXPECT_EQ(MoonIcon.phase != phase, c.shaded) << c.name << ": the phase is taken afresh";
    EXPECT_EQ(MoonIcon.placementDate, c.placed ? later : d0) << c.name;
  }
}

TEST_F(Moon, WithShowMoonOffNothingIsDrawnAndNothingChanges) {
  Settings.ShowMoon = 0;
  const int icons = platform::gdi::live_icon_count();
  const auto before = platform::gdi::screen_rgb();
  UpdateMoon(dc_, MapPlacement{10, 20, 170, 100}, 2461396.0);
  EXPECT_EQ(MoonIcon.imageDate, kMoonNeverDate);
  EXPECT_EQ(MoonIcon.placementDate, kMoonNeverDate);
  EXPECT_EQ(MoonIcon.icon, nullptr);
  EXPECT_FALSE(MoonIcon.onScreen);
  EXPECT_EQ(platform::gdi::live_icon_count(), icons);
  EXPECT_EQ(platform::gdi::screen_rgb(), before);

  // An icon made while the option was on is not drawn either.
  Settings.ShowMoon = 1;
  // The screen is later compared with the same snapshot, so this build must not draw on it either.
  BuildMoonIcon(dc_, 0.5);
  Settings.ShowMoon = 0;
  PaintMoonIcon(dc_);
  EXPECT_FALSE(MoonIcon.onScreen);
  EXPECT_EQ(platform::gdi::screen_rgb(), before);
}

TEST_F(Moon, WithoutMemoryForItsPixelsThePreviousIconStays) {
  BuildMoonIcon(dc_, 0.5);
  const HICON first = MoonIcon.icon;
  ASSERT_NE(first, nullptr);
  // The counts are taken after the first successful build, so they include the icon that has to
  // survive.
  const int icons = platform::gdi::live_icon_count();
  const int objects = platform::gdi::live_object_count();
  const int dcs = platform::gdi::live_dc_count();
  {
    // The braces end the guard's life right after the one build that is meant to fail, before the
    // state is checked.
    platform::ScopedKernelFaults faults;
    platform::fail_global_allocations_after(0);
    BuildMoonIcon(dc_, 0.25);
  }
  EXPECT_EQ(MoonIcon.icon, first);
  EXPECT_EQ(platform::gdi::live_icon_count(), icons);
  EXPECT_EQ(platform::gdi::live_object_count(), objects) << "the picture and its DC are let go";
  EXPECT_EQ(platform::gdi::live_dc_count(), dcs);
}

}  // namespace
}  // namespace lum::test

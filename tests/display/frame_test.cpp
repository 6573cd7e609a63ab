// Whole frames of the real saver window: what they leave behind, and how
// they degrade when memory or the colour picture cannot be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "display/text_line.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/memory/global_memory.h"
#include "render/earth_image.h"
#include "render/moon_icon.h"
#include "render/outline_map.h"
#include "tests/support/res_image.h"
#include "tests/support/saver_run.h"
#include "tests/support/screen_rgb.h"

namespace lum::test {
namespace {

using platform::gdi::live_dc_count;
using platform::gdi::live_icon_count;
using platform::gdi::live_object_count;

// RememberedMinute stays at -1 until the first full frame has stored its minute, so this serves as
// the stop condition for run_until.
bool FrameMade() { return RememberedMinute != -1; }

// The initialisers read the live counters, so merely declaring a Counts takes a snapshot; where
// the declaration stands decides what it measures.
struct Counts {
  int dcs = live_dc_count();
  int objects = live_object_count();
  int icons = live_icon_count();
  std::size_t blocks = platform::live_global_blocks();
};

TEST(Frames, LeaveNoDeviceContextsObjectsOrMemoryBehind) {
  for (int depth : {1, 4, 8, 32}) {
    SaverSetup setup;
    setup.depth = depth;
    setup.options = "StartupScreen=0\n";
    SaverRun run(setup);  // 11:59:50
    // Taken after the window exists but before it draws, so what creation itself holds is not
    // charged to the first frame.
    const Counts start;
    ASSERT_EQ(run.run_until(FrameMade, 3), 2);
    const Counts first;
    // The first frame keeps the base map's one object (the outline image, or
    // the palette), the Moon's icon and the terminator table.
    EXPECT_EQ(first.dcs, start.dcs) << depth;
    EXPECT_EQ(first.objects, start.objects + 1) << depth << "-bit";
    EXPECT_EQ(first.icons, start.icons + 1) << depth << "-bit";

    // 11:59:55: the minute has not changed since the first frame, so no full frame is due.
    run.run_to_tick(5);  // text only
    run.run_to_tick(10); // 12:00:00, a full frame
    ASSERT_EQ(RememberedMinute, 0);
    run.run_to_tick(71); // 12:01:01, past another full frame
    // Two more full frames have passed by now. Equal counts show that each one released or reused
    // what the frame before it held, the terminator table included.
    const Counts later;
    EXPECT_EQ(later.dcs, first.dcs) << depth << "-bit";
    EXPECT_EQ(later.objects, first.objects) << depth << "-bit";
    EXPECT_EQ(later.icons, first.icons) << depth << "-bit";
    EXPECT_EQ(later.blocks, first.blocks) << depth << "-bit";

    DestroyWindow(run.window());
    EXPECT_EQ(CachedOutlineImage, nullptr);
    EXPECT_EQ(EarthImage.palette, nullptr);
    EXPECT_EQ(EarthImage.resource, nullptr);
    // At most, not exactly: destruction may free other objects too, but the one the map held has
    // to be among them.
    EXPECT_LE(live_object_count(), later.objects - 1) << depth << "-bit: destruction lets the map go";
  }
}

TEST(Frames, WithoutMemoryForTheTableTheMapShowsNightAndTheNextFrameShadesAgain) {
  for (int depth : {4, 8}) {
    SaverSetup setup;
    setup.depth = depth;
    setup.options = "StartupScreen=0\nShowMoon=0\n";
    setup.start.second = 58;  // 11:59:58; the first frame at 12:00:00
    SaverRun run(setup);
    run.run_to_tick(1);
    {
      // The scope confines the failures to the tick that draws the first frame. Creation and tick
      // 1 had memory, and the frame at 12:01:00 must find it again.
      platform::ScopedKernelFaults faults;
      platform::fail_global_allocations_after(0);
      run.run_to_tick(2);
    }
    ASSERT_TRUE(FrameMade()) << depth;
    EXPECT_EQ(LastFrame.terminator, nullptr) << depth;
    EXPECT_NE(std::string(DrawnTextLine).find("12:00:00"), std::string::npos) << "the line is drawn";
    // The screen is copied before the checks below create device contexts of their own.
    const auto rgb = SaverRun::screen();
    const MapPlacement at = Placement;
    if (depth == 8) {
      LPBITMAPINFOHEADER header = LockEarthImage();
      ASSERT_NE(header, nullptr);
      const BYTE* pixels = EarthPixels(header);
      int day = 0;
      // Palette indexes from 128 up count as daylight. The loop can run straight through the
      // picture because a row of 620 one-byte pixels is a multiple of four and so has no padding.
      for (int i = 0; i < 620 * 310; ++i) day += pixels[i] >= 128;
      UnlockEarthImage();
      EXPECT_EQ(day, 0) << "the colour picture is drawn all night";
    } else {
      // The screen shows the outline image as built: nothing inverted.
      HDC screen = GetDC(run.window());
      HDC memory = CreateCompatibleDC(screen);
      // A bitmap's pixels can be read only through a device context it is selected into. The old
      // object goes back before DeleteDC, since the saver still needs the cached image for its
      // later frame.
      HGDIOBJ old = SelectObject(memory, CachedOutlineImage);
      int differ = 0;
      for (int y = 0; y < at.bottom - at.top; y += 3) {
        for (int x = 0; x < at.right - at.left; x += 3) {
          // The image starts at 0,0 while the screen copy is offset by the map's placement.
          // ScreenRgb brings the GDI colour into the form the screen copy uses.
          differ += ScreenRgb(GetPixel(memory, x, y)) != SaverRun::pixel(rgb, at.left + x, at.top + y);
        }
      }
      SelectObject(memory, old);
      DeleteDC(memory);
      ReleaseDC(run.window(), screen);
      EXPECT_EQ(differ, 0) << "the outline map is left as the base map drew it";
    }
    int mapPixels = 0;
    // Counts the pixels that are not black along the map's middle row. Without this check, a map
    // that never reached the screen could pass at 8 bits, where only the picture in memory was
    // examined.
    for (int x = at.left; x < at.right; ++x) mapPixels += SaverRun::pixel(rgb, x, (at.top + at.bottom) / 2) != 0;
    EXPECT_GT(mapPixels, (at.right - at.left) / 2) << depth << "-bit: the map is on the screen";

    run.run_to_tick(62);  // 12:01:00
    EXPECT_EQ(RememberedMinute, 1);
    EXPECT_NE(LastFrame.terminator, nullptr) << depth << "-bit: the next full frame has its table again";
  }
}

TEST(Frames, WithoutTheColourPictureThe256ColourScreenShowsTheOutlineMap) {
  // Everything but the picture stays as usual, so the change to the outline map can come only from
  // the missing resource.
  const HINSTANCE module = ProgramWithout("maptests-no-earth", 2, "earth");
  SaverSetup setup;
  setup.depth = 8;
  setup.options = "StartupScreen=0\n";
  setup.instance = module;
  SaverRun run(setup);
  ASSERT_TRUE(run.created());
  ASSERT_EQ(run.run_until(FrameMade, 3), 2);
  // The screen still counts as a 256-colour one; the fallback changes the map, not the display
  // class.
  EXPECT_EQ(DisplayClass, 256);
  EXPECT_EQ(EarthImage.resource, nullptr);
  ASSERT_NE(CachedOutlineImage, nullptr);
  const MapPlacement at = Placement;
  // The grid has one point more than the map has pixels in each direction, so its size tells which
  // map the frame was shaded for.
  EXPECT_EQ(LastFrame.gridColumns, at.right - at.left + 1) << "the outline map's grid";
  EXPECT_EQ(LastFrame.gridRows, at.bottom - at.top + 1);
  ASSERT_NE(LastFrame.terminator, nullptr);
  const auto rgb = SaverRun::screen();
  int sea = 0, day = 0;
  for (int y = at.top; y < at.bottom; y += 2) {
    for (int x = at.left; x < at.right; x += 2) {
      const std::uint32_t p = SaverRun::pixel(rgb, x, y);
      // Blue with every bit inverted is yellow: 0xFFFFFF minus 0x0000FF is 0xFFFF00. Finding both
      // colours shows that the terminator really splits the outline map.
      sea += p == 0x0000FFu;
      day += p == 0xFFFF00u;  // inverted blue
    }
  }
  EXPECT_GT(sea, 100) << "blue sea by night";
  EXPECT_GT(day, 100) << "inverted by day";

  run.run_to_tick(10);  // the next full frame copies the cached image again
  EXPECT_EQ(RememberedMinute, 0);
  EXPECT_EQ(EarthImage.resource, nullptr);
}

// A headless screen whose UTC clock moves on a second at every reading, as
// a slow computer's may between two readings within one tick.
class SteppingClock : public platform::headless::HeadlessBackend {
 public:
  explicit SteppingClock(const platform::headless::HeadlessOptions& options) : HeadlessBackend(options) {}
  platform::WallClockReading read_utc_clock() override {
    // The count rises after use, so the first reading is exactly the start time and the second is
    // one second later.
    return platform::headless::add_milliseconds(read_wall_clock(), 1000 * static_cast<std::uint64_t>(readings_++));
  }
  int readings() const { return readings_; }

 private:
  int readings_ = 0;
};

// The tick reads the clock once and the whole frame is of that instant: the
// minute it remembers, the astronomy and the line, however long it draws.
TEST(Frames, AFullFrameIsOfTheOneInstantItsTickRead) {
  SaverSetup setup;
  setup.options = "StartupScreen=0\n";
  SaverRun run(setup);
  ASSERT_TRUE(run.created());
  platform::headless::HeadlessOptions clock;
  clock.screen = {setup.width, setup.height, setup.depth};
  // One second before noon, a second reading would give 12:00:00, so a frame that mixed two
  // readings would differ in hour, minute and second at once.
  clock.start_wall_clock = {2026, 12, 21, 11, 59, 59, 0, 1};
  auto stepping = std::make_unique<SteppingClock>(clock);
  // The reference stays valid after the move below, which passes on ownership but leaves the
  // object where it is.
  const SteppingClock& readings = *stepping;
  // Returns the backend that was installed before, which must be kept so that it can be put back
  // once the frame is drawn.
  auto headless = platform::install_backend(std::move(stepping));
  HDC dc = GetDC(run.window());
  ComposeFrame(run.window(), dc);
  ReleaseDC(run.window(), dc);
  // Puts the run's own backend back and takes the stepping clock in return; holding it in a
  // variable keeps the readings reference alive for the checks below.
  const auto used = platform::install_backend(std::move(headless));

  EXPECT_EQ(readings.readings(), 1) << "clock readings for one full frame";
  EXPECT_EQ(RememberedMinute, 59);
  const TimeFields frame = ToUtcFields(LastFrame.utc);
  // The time is compared as seconds of the day, 43199, so a slip in any of the three fields shows.
  EXPECT_EQ(frame.hour * 3600 + frame.minute * 60 + frame.second, 11 * 3600 + 59 * 60 + 59)
      << "the frame's astronomy is of 11:59:59, not of " << frame.hour << ":" << frame.minute << ":" << frame.second;
  EXPECT_NE(std::string(DrawnTextLine).find("11:59:59"), std::string::npos)
      << "the line shows the tick's second: \"" << DrawnTextLine << "\"";
}

}  // namespace
}  // namespace lum::test

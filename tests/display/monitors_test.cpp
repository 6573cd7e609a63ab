// A map on every monitor: each monitor the saver window covers shows its
// own map, at its own random place within it, with its own text line and
// Moon; a screen of one monitor shows exactly what it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/frame_composer.h"
#include "display/monitor_frames.h"
#include "platform/gdi/objects.h"
#include "platform/kernel/memory/global_memory.h"
#include "render/map_placement.h"
#include "render/moon_icon.h"
#include "render/shading.h"
#include "tests/support/saver_run.h"

namespace lum::test {
namespace {

bool FrameMade() { return RememberedMinute != -1; }

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::string Text(const MapPlacement& p) { return Text(RECT{p.left, p.top, p.right, p.bottom}); }

bool Same(const MapPlacement& a, const MapPlacement& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The placements the composer must choose for `areas`, in order, from the
// generator as the saver window seeds it: two draws per monitor, the first
// monitor's first, for `frames` full frames.
std::vector<MapPlacement> ExpectedPlacements(std::uint64_t seed, const std::vector<RECT>& areas, int frames) {
  lum_srand(static_cast<unsigned>(seed & 0xFFFF));
  std::vector<MapPlacement> all;
  for (int f = 0; f < frames; ++f) {
    for (const RECT& a : areas) {
      const SHORT r1 = static_cast<SHORT>(lum_rand());
      const SHORT r2 = static_cast<SHORT>(lum_rand());
      const MapPlacement p = PlaceMap(static_cast<SHORT>(a.right - a.left), static_cast<SHORT>(a.bottom - a.top),
                                      TextLineHeight, r1, r2);
      all.push_back(MapPlacement{static_cast<SHORT>(p.left + a.left), static_cast<SHORT>(p.top + a.top),
                                 static_cast<SHORT>(p.right + a.left), static_cast<SHORT>(p.bottom + a.top)});
    }
  }
  return all;
}

int CountPixels(const std::vector<std::uint32_t>& rgb, const RECT& r, std::uint32_t colour) {
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y) {
    for (LONG x = r.left; x < r.right; ++x) n += SaverRun::pixel(rgb, static_cast<int>(x), static_cast<int>(y)) == colour;
  }
  return n;
}

int CountLit(const std::vector<std::uint32_t>& rgb, const RECT& r) {
  return static_cast<int>((r.right - r.left) * (r.bottom - r.top)) - CountPixels(rgb, r, 0);
}

// What one monitor shows: its map wholly inside it, drawn; the text line in
// the band above the map; the Moon on the map.
void ExpectMapOnMonitor(const std::string& name, int index, const RECT& area, const MapPlacement& p,
                        const std::vector<std::uint32_t>& rgb) {
  const std::string where = name + ", monitor " + std::to_string(index) + " " + Text(area) + ", map " + Text(p);
  const RECT drawn = ShadedMapExtent(p);
  EXPECT_GE(p.left, area.left) << where;
  EXPECT_GE(p.top - TextLineHeight, area.top) << where << ": the text band";
  EXPECT_LE(drawn.right, area.right) << where;
  EXPECT_LE(drawn.bottom, area.bottom) << where;
  int lit = 0;
  const int row = (p.top + p.bottom) / 2;
  for (int x = p.left; x < p.right; ++x) lit += SaverRun::pixel(rgb, x, row) != 0;
  EXPECT_GT(lit, (p.right - p.left) / 2) << where << ": the map is drawn";
  const RECT band{p.left, p.top - TextLineHeight, p.right, p.top};
  EXPECT_GT(CountPixels(rgb, band, 0x00FF00u), 20) << where << ": green text in the band above the map";

  EnterMonitorFrame(index);
  const MoonIconState moon = MoonIcon;
  LeaveMonitorFrames();
  EXPECT_TRUE(moon.onScreen) << where << ": the Moon";
  EXPECT_GE(moon.x + 16, p.left) << where << ": the Moon at " << moon.x << "," << moon.y;
  EXPECT_LE(moon.x + 16, p.right) << where;
  EXPECT_GE(moon.y + 16, p.top) << where;
  EXPECT_LE(moon.y + 16, p.bottom) << where;
}

struct LayoutCase {
  const char* name;
  int width, height;
  std::vector<RECT> reported;  // what the backend says
  std::vector<RECT> areas;     // the monitors that get a map
};

std::vector<LayoutCase> Layouts() {
  return {
      {"SideBySideOfOneSize", 1280, 480, {{0, 0, 640, 480}, {640, 0, 1280, 480}}, {{0, 0, 640, 480}, {640, 0, 1280, 480}}},
      {"OfTwoSizes", 1040, 480, {{0, 0, 640, 480}, {640, 0, 1040, 300}}, {{0, 0, 640, 480}, {640, 0, 1040, 300}}},
      {"OneAboveTheOther", 640, 960, {{0, 0, 640, 480}, {0, 480, 640, 960}}, {{0, 0, 640, 480}, {0, 480, 640, 960}}},
      {"ThreeWithAGap",
       1600,
       600,
       {{0, 0, 640, 480}, {640, 0, 1280, 600}, {1280, 100, 1600, 340}},
       {{0, 0, 640, 480}, {640, 0, 1280, 600}, {1280, 100, 1600, 340}}},
      {"AMirroredPairIsOne", 640, 480, {{0, 0, 640, 480}, {0, 0, 640, 480}}, {{0, 0, 640, 480}}},
      {"PartlyOffTheScreenIsClipped", 1280, 480, {{0, 0, 640, 480}, {640, 0, 1400, 480}},
       {{0, 0, 640, 480}, {640, 0, 1280, 480}}},
      {"ASliverBesideOthersStaysBlack", 1280, 480, {{0, 0, 640, 480}, {640, 0, 1280, 480}, {1240, 0, 1280, 480}},
       {{0, 0, 640, 480}, {640, 0, 1280, 480}}},
      {"WhollyOffTheScreenIsLeftOut", 640, 480, {{0, 0, 640, 480}, {640, 0, 1280, 480}}, {{0, 0, 640, 480}}},
  };
}

TEST(Monitors, EachShowsItsOwnMapAtItsOwnPlaceEveryMinute) {
  for (const LayoutCase& c : Layouts()) {
    for (int depth : {4, 8}) {
      const std::string name = std::string(c.name) + " at " + std::to_string(depth) + " bits";
      SaverSetup setup;
      setup.width = c.width;
      setup.height = c.height;
      setup.depth = depth;
      setup.options = "StartupScreen=0\n";
      setup.monitors = c.reported;
      setup.start_tick_ms = 4242;
      SaverRun run(setup);  // 11:59:50; full frames on ticks 2 and 10
      ASSERT_EQ(run.run_until(FrameMade, 3), 2) << name;
      ASSERT_EQ(MonitorFrameCount(run.window()), static_cast<int>(c.areas.size())) << name;
      std::vector<MapPlacement> placed;
      for (int minute = 0; minute < 2; ++minute) {
        if (minute == 1) run.run_to_tick(10);  // 12:00:00
        const auto rgb = SaverRun::screen();
        for (std::size_t i = 0; i < c.areas.size(); ++i) {
          const int index = static_cast<int>(i);
          EXPECT_EQ(Text(MonitorFrameArea(index)), Text(c.areas[i])) << name;
          placed.push_back(MonitorFramePlacement(index));
          ExpectMapOnMonitor(name + ", minute " + std::to_string(minute), index, c.areas[i], placed.back(), rgb);
        }
      }
      // Last: the test's own draws seed the generator anew.
      const std::vector<MapPlacement> expected = ExpectedPlacements(setup.start_tick_ms, c.areas, 2);
      for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(Same(placed[i], expected[i]))
            << name << ", minute " << i / c.areas.size() << ", monitor " << i % c.areas.size() << ": the map at "
            << Text(placed[i]) << ", expected " << Text(expected[i]) << " from the generator's draws in order";
      }
    }
  }
}

// One monitor reported, or none: the picture of a single screen, pixel for
// pixel, on the first frame, within the minute and on the next frame.
TEST(Monitors, OneMonitorShowsTheSinglePictureExactly) {
  for (int depth : {1, 4, 8, 32}) {
    std::vector<std::vector<std::uint32_t>> pictures[2];
    for (int reported = 0; reported < 2; ++reported) {
      SaverSetup setup;
      setup.depth = depth;
      if (reported == 1) setup.monitors = {{0, 0, 640, 480}};
      SaverRun run(setup);
      for (int tick : {3, 7, 8, 71}) {
        run.run_to_tick(tick);
        pictures[reported].push_back(SaverRun::screen());
      }
    }
    for (std::size_t i = 0; i < pictures[0].size(); ++i) {
      EXPECT_TRUE(pictures[0][i] == pictures[1][i])
          << depth << "-bit, picture " << i << ": one monitor reported differs from none reported";
    }
  }
}

// The start-up sign stands in the middle of each monitor, on light grey;
// what no monitor shows is black.
TEST(Monitors, TheStartUpSignIsOnEachMonitor) {
  SaverSetup setup;
  setup.width = 1600;
  setup.height = 600;
  setup.monitors = {{0, 0, 640, 480}, {640, 0, 1280, 600}, {1280, 100, 1600, 340}};
  SaverRun run(setup);
  const auto rgb = SaverRun::screen();
  EXPECT_EQ(SaverRun::pixel(rgb, 100, 550), 0u) << "below the first monitor, on none";
  EXPECT_EQ(SaverRun::pixel(rgb, 1500, 50), 0u) << "above the third monitor, on none";
  for (const RECT& m : setup.monitors) {
    const RECT sign{m.left + (m.right - m.left - 367) / 2, m.top + (m.bottom - m.top - 198) / 2, 0, 0};
    EXPECT_EQ(SaverRun::pixel(rgb, static_cast<int>(m.left), static_cast<int>(m.top)), 0xC0C0C0u)
        << "light grey at the corner of " << Text(m);
    const RECT inner{std::max(sign.left, m.left) + 4, std::max(sign.top, m.top) + 4, m.left + (m.right - m.left) / 2,
                     m.top + (m.bottom - m.top) / 2};
    EXPECT_GT(static_cast<int>((inner.right - inner.left) * (inner.bottom - inner.top)) -
                  CountPixels(rgb, inner, 0xC0C0C0u),
              100)
        << "the sign on " << Text(m);
  }
}

// Monitors that come or go while the saver runs: at the next tick each
// monitor has its map, at a place of its own, and the old maps are gone.
TEST(Monitors, AChangeWhileRunningLaysTheMapsAnew) {
  SaverSetup setup;
  setup.width = 1280;
  setup.height = 480;
  setup.options = "StartupScreen=0\n";
  SaverRun run(setup);
  ASSERT_EQ(run.run_until(FrameMade, 3), 2);
  ASSERT_EQ(MonitorFrameCount(run.window()), 1);
  const MapPlacement single = Placement;
  EXPECT_GT(single.right - single.left, 640 / 2) << "one map over the whole screen";

  const std::vector<RECT> two = {{0, 0, 640, 480}, {640, 0, 1280, 480}};
  run.backend().change_monitors(two, 2500);  // between ticks 4 and 5
  run.run_to_tick(4);
  EXPECT_EQ(MonitorFrameCount(run.window()), 1) << "not before the change";
  run.run_to_tick(5);
  ASSERT_EQ(MonitorFrameCount(run.window()), 2) << "after the change";
  auto rgb = SaverRun::screen();
  for (int i = 0; i < 2; ++i) {
    const RECT& area = two[static_cast<std::size_t>(i)];
    const MapPlacement p = MonitorFramePlacement(i);
    ExpectMapOnMonitor("after a monitor came", i, area, p, rgb);
    const RECT kept{p.left, p.top - TextLineHeight, ShadedMapExtent(p).right, ShadedMapExtent(p).bottom};
    EXPECT_EQ(CountLit(rgb, area) - CountLit(rgb, kept), 0)
        << "monitor " << i << ": pixels lit outside its new map and line " << Text(kept) << ": the old map is gone";
  }

  run.backend().change_monitors({}, 500);
  run.run_to_tick(6);
  ASSERT_EQ(MonitorFrameCount(run.window()), 1) << "after the second monitor went";
  rgb = SaverRun::screen();
  ExpectMapOnMonitor("after a monitor went", 0, RECT{0, 0, 1280, 480}, Placement, rgb);
}

struct Leftovers {
  int objects, icons;
  long blocks;
  bool operator==(const Leftovers&) const = default;
};

std::string Text(const Leftovers& l) {
  return std::to_string(l.objects) + " objects, " + std::to_string(l.icons) + " icons, " + std::to_string(l.blocks) +
         " memory blocks";
}

// What a saver window on `monitors` leaves once destroyed, past two full
// frames and, with `changed`, a change of the monitors to those.
Leftovers LeftAfterRun(int depth, const std::vector<RECT>& monitors, const std::vector<RECT>& changed) {
  SaverSetup setup;
  setup.width = 1600;
  setup.height = 600;
  setup.depth = depth;
  setup.options = "StartupScreen=0\n";
  setup.monitors = monitors;
  SaverRun run(setup);
  const int objects = platform::gdi::live_object_count();
  const int icons = platform::gdi::live_icon_count();
  const std::size_t blocks = platform::live_global_blocks();
  run.run_to_tick(3);
  if (!changed.empty()) {
    EXPECT_EQ(platform::gdi::live_icon_count(), icons + static_cast<int>(monitors.size()))
        << depth << "-bit: a Moon on each monitor";
    run.backend().change_monitors(changed, 500);
    run.run_to_tick(4);
    EXPECT_EQ(MonitorFrameCount(run.window()), static_cast<int>(changed.size()));
    EXPECT_EQ(platform::gdi::live_icon_count(), icons + static_cast<int>(changed.size()))
        << depth << "-bit: the Moons of the monitors gone let go";
  }
  run.run_to_tick(70);  // past 12:00 and 12:01
  DestroyWindow(run.window());
  return Leftovers{platform::gdi::live_object_count() - objects, platform::gdi::live_icon_count() - icons,
                   static_cast<long>(platform::live_global_blocks()) - static_cast<long>(blocks)};
}

// Each monitor's outline image, terminator table and Moon icon are let go
// when the monitors change and when the window goes: what is left then is
// what a saver window on one monitor leaves (its frame's state, which the
// process forgets with the window's).
TEST(Monitors, LeaveNoMoreBehindThanOneMonitor) {
  for (int depth : {4, 8}) {
    const Leftovers one = LeftAfterRun(depth, {}, {});
    const Leftovers many = LeftAfterRun(depth, {{0, 0, 640, 480}, {640, 0, 1280, 600}, {1280, 100, 1600, 340}},
                                        {{0, 0, 800, 600}, {800, 0, 1600, 600}});
    EXPECT_EQ(Text(many), Text(one)) << depth << "-bit: left behind by three monitors, then two, and by one";
  }
}

}  // namespace
}  // namespace lum::test

// The saver window procedure on the headless screen: when the first frame
// comes, the start-up sign and the time-zone notice, and what a tick draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "display/text_line.h"
#include "render/moon_icon.h"
#include "tests/support/case_name.h"
#include "tests/support/saver_run.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screen_rgb.h"
#include "tests/support/system_zone.h"

namespace lum::test {
namespace {

// RememberedMinute is taken as -1 until a full frame has been made. Handed to run_until as the
// stop condition, so the tick it returns is that of the first full frame.
bool FrameMade() { return RememberedMinute != -1; }

// The class depends on the product of bits and planes, not on either alone: 1 gives 1, 2 and 4
// give 16, and 8 or more gives 256. So four planes of one bit and one plane of four bits both land
// in class 16.
TEST(DisplayClass, ReducesBitsTimesPlanes) {
  struct Case {
    int bits, planes, expected;
  };
  const Case cases[] = {{1, 1, 1}, {4, 1, 16}, {1, 4, 16}, {2, 1, 16}, {8, 1, 256}, {16, 1, 256}, {24, 1, 256},
                        {32, 1, 256}};
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayClassOf(c.bits, c.planes), c.expected) << c.bits << " bits in " << c.planes << " planes";
  }
}

TEST(SaverWindow, TakesTheDisplayClassOfEachKindOfScreen) {
  // Parallel to the classes below: entry i of one belongs to entry i of the other, so a new depth
  // needs its class added at the same index.
  const int depths[] = {1, 4, 8, 32};
  const int classes[] = {1, 16, 256, 256};
  for (int i = 0; i < 4; ++i) {
    SaverSetup setup;
    setup.depth = depths[i];
    SaverRun run(setup);
    ASSERT_TRUE(run.created());
    EXPECT_EQ(DisplayClass, classes[i]) << depths[i] << "-bit screen";
    EXPECT_GT(TextLineHeight, 0);
    EXPECT_NE(TimerFlag, 0u);
  }
}

struct TickCase {
  const char* name;
  bool sign;
  // No value means TZ is not set at all; an empty string means it is set but empty. The two are
  // separate cases in the table.
  std::optional<std::string> tz;
  // The first frame comes on the tick after the countdown reaches 0, so this is
  // countdownAfterTick1 + 2: 0 gives tick 2, 4 gives tick 6 and 44 gives tick 46.
  int firstFrameTick;
  int countdownAfterTick1;
  bool notice;
  bool machineZone = true;  // false: the computer has no zone set either
};

class FirstFrame : public ::testing::TestWithParam<TickCase> {};

TEST_P(FirstFrame, ComesOnTheTickTheStartUpDelayGives) {
  const TickCase& c = GetParam();
  SaverSetup setup;
  setup.tz = c.tz;
  setup.options = c.sign ? "StartupScreen=1\n" : "StartupScreen=0\n";
  // Stands before the run so that the zone file is already in place when the saver starts, and,
  // being destroyed in reverse order, outlasts the run.
  ScopedSystemZone machine(c.machineZone ? platform::system_zone_file() : "/nonexistent/localtime");
  SaverRun run(setup);
  ASSERT_TRUE(run.created());

  // Before the first tick: the sign's grey screen, or black.
  const auto before = SaverRun::screen();
  // A point near the corner, clear of the centred sign, so it shows the background the erase
  // painted.
  EXPECT_EQ(SaverRun::pixel(before, 2, 2), c.sign ? 0xC0C0C0u : 0u) << c.name;
  EXPECT_EQ(FrameCountdown, c.sign ? 5 : 1) << c.name;

  run.run_to_tick(1);
  EXPECT_EQ(FrameCountdown, c.countdownAfterTick1) << c.name;
  // The handle is copied because TimeZoneNotice is null once the notice closes, and IsWindow below
  // still needs the old value to show that the window itself is gone.
  const HWND notice = TimeZoneNotice;
  EXPECT_EQ(notice != nullptr, c.notice) << c.name;
  if (c.notice) {
    EXPECT_TRUE(IsWindowVisible(notice)) << c.name;
  }

  // The limit of 60 ticks leaves room for the longest case, whose frame comes on tick 46.
  const int first = run.run_until(FrameMade, 60);
  EXPECT_EQ(first, c.firstFrameTick) << c.name;
  if (c.notice) {
    EXPECT_EQ(TimeZoneNotice, nullptr) << c.name << ": the tick that makes the first frame closes the notice";
    EXPECT_FALSE(IsWindow(notice)) << c.name;
  }
  EXPECT_EQ(FrameCountdown, 0) << c.name;
}

// The notice needs both a TZ that is absent or empty and a computer without a zone. It then sets
// the delay alone: tick 46 with or without the sign. A TZ that is set but not understood raises no
// notice.
INSTANTIATE_TEST_SUITE_P(
    StartUp, FirstFrame,
    ::testing::Values(TickCase{"sign off, TZ present", false, std::string("GMT0"), 2, 0, false},
                      TickCase{"sign on, TZ present", true, std::string("GMT0"), 6, 4, false},
                      TickCase{"sign off, TZ empty", false, std::string(""), 2, 0, false},
                      TickCase{"sign on, TZ empty", true, std::string(""), 6, 4, false},
                      TickCase{"sign off, TZ absent", false, std::nullopt, 2, 0, false},
                      TickCase{"sign on, TZ absent", true, std::nullopt, 6, 4, false},
                      TickCase{"sign off, no zone anywhere", false, std::nullopt, 46, 44, true, false},
                      TickCase{"sign on, no zone anywhere", true, std::nullopt, 46, 44, true, false},
                      TickCase{"TZ empty, no zone on the computer", false, std::string(""), 46, 44, true, false},
                      TickCase{"TZ not understood: UTC, no notice", false, std::string("Mars/Olympus"), 2, 0, false,
                               false}),
    ByCaseName{});

TEST(SaverWindow, TimeZoneMissingOnceFramesRunRaisesNoNotice) {
  SaverSetup setup;
  setup.options = "StartupScreen=0\n";
  SaverRun run(setup);
  ASSERT_EQ(run.run_until(FrameMade, 3), 2);
  {
    // TZ goes away only after the first full frame, so tick 3 meets the missing zone with the
    // countdown already at 0.
    ScopedEnv gone("TZ", std::nullopt);
    // Copied into a string, since the next tick writes a new line into DrawnTextLine.
    const std::string before = DrawnTextLine;
    run.run_to_tick(3);
    EXPECT_EQ(TimeZoneNotice, nullptr);
    EXPECT_EQ(FrameCountdown, 0);
    EXPECT_NE(std::string(DrawnTextLine), before) << "the tick still drew the line";
  }
}

TEST(SaverWindow, StartUpSignOffLeavesTheCountdownToErases) {
  SaverSetup setup;
  setup.options = "StartupScreen=0\n";
  SaverRun run(setup);
  // Asks for an erase, and UpdateWindow carries it out at once, so no tick comes between to count
  // down.
  InvalidateRect(run.window(), nullptr, TRUE);
  UpdateWindow(run.window());
  EXPECT_EQ(FrameCountdown, 1);
  const auto rgb = SaverRun::screen();
  EXPECT_EQ(SaverRun::pixel(rgb, 320, 240), 0u) << "black, no sign";
}

TEST(SaverWindow, SignIsCentredAndEveryEraseSetsTheCountdownAgain) {
  SaverSetup setup;
  setup.options = "StartupScreen=1\n";
  setup.depth = 32;
  setup.width = 300;  // smaller than the sign: it sits at (-33, -24), clipped on every side
  setup.height = 150;
  SaverRun run(setup);
  EXPECT_EQ(FrameCountdown, 5);
  run.run_to_tick(3);
  // Three ticks take the countdown from 5 to 2, so the 5 after the erase below can only come from
  // being set again.
  EXPECT_EQ(FrameCountdown, 2);
  InvalidateRect(run.window(), nullptr, TRUE);
  UpdateWindow(run.window());
  EXPECT_EQ(FrameCountdown, 5);

  const auto rgb = SaverRun::screen();
  HDC screen = GetDC(run.window());
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP sign = LoadBitmap(SaverInstance, "savesign");
  ASSERT_NE(sign, nullptr);
  HGDIOBJ old = SelectObject(memory, sign);
  int same = 0, checked = 0;
  // Every seventh pixel each way: 22 rows of 43 points, 946 in all, spread over the whole window.
  for (int y = 0; y < 150; y += 7) {
    for (int x = 0; x < 300; x += 7) {
      ++checked;
      // Adding 33 and 24 undoes the sign's negative position: screen pixel (0, 0) is bitmap pixel
      // (33, 24).
      same += SaverRun::pixel(rgb, x, y) == ScreenRgb(GetPixel(memory, x + 33, y + 24));
    }
  }
  EXPECT_EQ(same, checked) << "the screen shows the sign from (33, 24) on";
  // The bitmap has to be selected out of the memory DC before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(sign);
  DeleteDC(memory);
  ReleaseDC(run.window(), screen);
}

// Pixels that differ between two screens, as the rectangle around them.
RECT Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
  // Starts inside out, so the first differing pixel sets all four sides. Equal screens leave right
  // and bottom at -1, which callers can test for.
  RECT r{width, 1 << 20, -1, -1};
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only the low 24 bits, the colour, are compared.
    if ((a[i] & 0xFFFFFF) == (b[i] & 0xFFFFFF)) continue;
    const LONG x = static_cast<LONG>(i % static_cast<std::size_t>(width));
    const LONG y = static_cast<LONG>(i / static_cast<std::size_t>(width));
    r.left = std::min(r.left, x);
    r.top = std::min(r.top, y);
    // Right and bottom are exclusive, as in any RECT: a single pixel at (3, 2) gives 3,2-4,3.
    r.right = std::max(r.right, x + 1);
    r.bottom = std::max(r.bottom, y + 1);
  }
  return r;
}

TEST(SaverWindow, TextOnlyTickKeepsThePlacementAndAMinuteChangeMovesIt) {
  for (int depth : {4, 8}) {
    SaverSetup setup;
    setup.depth = depth;
    setup.options = "StartupScreen=0\n";
    SaverRun run(setup);  // 11:59:50 local
    ASSERT_EQ(run.run_until(FrameMade, 3), 2) << depth;
    // A copy, since the next full frame overwrites Placement.
    const MapPlacement first = Placement;
    const auto frame = SaverRun::screen();
    EXPECT_NE(std::string(DrawnTextLine).find("11:59:52"), std::string::npos) << DrawnTextLine;

    run.run_to_tick(3);
    EXPECT_EQ(Placement.left, first.left);
    EXPECT_EQ(Placement.top, first.top);
    EXPECT_NE(std::string(DrawnTextLine).find("11:59:53"), std::string::npos) << DrawnTextLine;
    const RECT changed = Differences(frame, SaverRun::screen(), setup.width);
    EXPECT_GE(changed.top, first.top - TextLineHeight) << depth << "-bit: only the text band changed";
    EXPECT_LE(changed.bottom, first.top) << depth << "-bit: only the text band changed";

    run.run_to_tick(9);  // 11:59:59
    EXPECT_EQ(RememberedMinute, 59);
    EXPECT_EQ(Placement.left, first.left);
    run.run_to_tick(10);  // 12:00:00, one second later
    EXPECT_EQ(RememberedMinute, 0);
    // Either coordinate will do, as a new random place may share one of them with the old.
    EXPECT_TRUE(Placement.left != first.left || Placement.top != first.top) << depth << "-bit: the map moved";
    EXPECT_EQ(Placement.right - Placement.left, first.right - first.left) << "the same size";
  }
}

TEST(SaverWindow, ShowMoonOffDrawsNothingAfterTheShadingAndTheLine) {
  for (int depth : {1, 8}) {
    std::vector<std::uint32_t> with_moon;
    RECT icon{};
    {
      // This run lives in its own block so that it is over before the second begins; the picture
      // and the icon's rectangle are kept outside for the comparison.
      SaverSetup setup;
      setup.depth = depth;
      setup.options = "StartupScreen=0\nShowMoon=1\n";
      SaverRun run(setup);
      ASSERT_EQ(run.run_until(FrameMade, 3), 2);
      with_moon = SaverRun::screen();
      ASSERT_TRUE(MoonIcon.onScreen);
      icon = RECT{MoonIcon.x, MoonIcon.y, MoonIcon.x + 32, MoonIcon.y + 32};
    }
    SaverSetup setup;
    setup.depth = depth;
    setup.options = "StartupScreen=0\nShowMoon=0\n";
    SaverRun run(setup);
    ASSERT_EQ(run.run_until(FrameMade, 3), 2);
    const RECT changed = Differences(with_moon, SaverRun::screen(), setup.width);
    // Without this the bounds below would prove little: had the Moon left no mark on the first
    // picture, right would still be -1.
    ASSERT_GE(changed.right, 0) << depth << "-bit: the Moon was to be seen";
    EXPECT_GE(changed.left, icon.left);
    EXPECT_GE(changed.top, icon.top);
    EXPECT_LE(changed.right, icon.right);
    EXPECT_LE(changed.bottom, icon.bottom);
    // With the Moon off, its state must also stay unused: no icon held, and the date still the one
    // that means never.
    EXPECT_EQ(MoonIcon.icon, nullptr);
    EXPECT_FALSE(MoonIcon.onScreen);
    EXPECT_EQ(MoonIcon.imageDate, kMoonNeverDate);
  }
}

}  // namespace
}  // namespace lum::test

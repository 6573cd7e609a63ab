// What the password prompt and the incorrect-password notice covered of the
// saver's frame is drawn again as soon as they close: after a wrong
// password the screen shows the frame it showed before the key, the map,
// the Moon and the text line, and not the black (or the start-up sign) of
// the window's background.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "host/password_dialogs.h"
#include "platform/gdi/display_surface.h"
#include "render/saver_globals.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

// The user's place marked on the map, its day line under it: Hong Kong,
// whose mark the password prompt covers.
const char kHongKong[] = "MyPlace=1\nPlaceLatitude=22.3193\nPlaceLongitude=114.1694\n";

struct UncoverCase {
  const char* name;
  int depth;           // bits per pixel of the screen: 8 the colour map, 4 the outline map
  bool startupScreen;  // the sign is shown at start (and by any erase)
  bool showMoon;
  const char* moreSettings = "";  // further lines of the saver's section
};

class UncoveredMap : public HostTest, public ::testing::WithParamInterface<UncoverCase> {
 public:
  UncoveredMap() : HostTest(GetParam().depth) {}

 protected:
  std::vector<std::uint32_t> screen_now() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
    const auto& rgb = platform::gdi::screen_rgb();
    std::vector<std::uint32_t> pixels(rgb.begin(), rgb.end());
    for (auto& p : pixels) p &= 0xFFFFFF;
    return pixels;
  }
};

TEST_P(UncoveredMap, IsTheFrameAgainAfterAWrongPassword) {
  const UncoverCase& c = GetParam();
  write_control_ini(std::string("[Screen Saver.Lumaterra]\nPWProtected=1\nStartupScreen=") +
                    (c.startupScreen ? "1" : "0") + "\nShowMoon=" + (c.showMoon ? "1" : "0") + "\n" + c.moreSettings);
  store_password("secret");
  // Past the sign's ticks to the first frame, still within the first minute.
  for (int i = 0; i < 25; ++i) step([] {});
  std::vector<std::uint32_t> before, after;
  RECT prompt{}, notice{};
  MapPlacement placement{};
  SHORT minute = -2;
  step([&] {
    ASSERT_EQ(FrameCountdown, 0) << c.name << ": frames have not begun";
    before = screen_now();
    placement = Placement;
    minute = RememberedMinute;
    press('X');
  });
  step([&] {
    GetWindowRect(GetActiveWindow(), &prompt);
    type("public");
    press(VK_RETURN);
  });
  step([&] {
    ASSERT_EQ(NoticeOpen, 1) << c.name << ": no incorrect-password notice";
    GetWindowRect(GetActiveWindow(), &notice);
    press(VK_RETURN);
  });
  step([&] {
    ASSERT_EQ(NoticeDone, 1) << c.name << ": the notice did not close";
    ASSERT_EQ(GetActiveWindow(), SaverWindow) << c.name << ": a dialog is still open";
    after = screen_now();
    save_png("uncovered_map_" + case_name(c.name) + ".png");
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
  });
  run_program("/s");
  ASSERT_EQ(steps_run(), 29);
  ASSERT_EQ(RememberedMinute, minute) << c.name << ": the minute changed; the test needs one frame";
  ASSERT_EQ(before.size(), after.size());
  const auto over_map = [&](const RECT& r) {
    return r.left < placement.right && placement.left < r.right && r.top < placement.bottom && placement.top < r.bottom;
  };
  EXPECT_TRUE(over_map(prompt) && over_map(notice)) << c.name << ": the dialogs do not lie over the map";

  // The text line's band across the whole screen (a wide line reaches past
  // the map): only its seconds may differ, at most two digits' cells.
  const int width = platform::gdi::screen_width();
  const LONG bandTop = placement.top - TextLineHeight, bandBottom = placement.top;
  int differing = 0, differingInBand = 0;
  std::string first;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const LONG x = static_cast<LONG>(i % static_cast<std::size_t>(width));
    const LONG y = static_cast<LONG>(i / static_cast<std::size_t>(width));
    if (y >= bandTop && y < bandBottom) {
      ++differingInBand;
      continue;
    }
    if (differing++ == 0)
      first = std::to_string(x) + ", " + std::to_string(y) + ": was " + std::to_string(before[i]) + ", now " +
              std::to_string(after[i]);
  }
  EXPECT_EQ(differing, 0) << c.name << ": pixels outside the text line differ from the frame, the first at " << first;
  EXPECT_LE(differingInBand, 2 * 12 * TextLineHeight)
      << c.name << ": the text line differs from the frame's by more than its seconds";
}

INSTANTIATE_TEST_SUITE_P(Table, UncoveredMap,
                         ::testing::Values(UncoverCase{"colour map without the sign", 8, false, true},
                                           UncoverCase{"colour map with the sign", 8, true, true},
                                           UncoverCase{"colour map without the Moon", 8, true, false},
                                           UncoverCase{"outline map without the sign", 4, false, true},
                                           UncoverCase{"outline map with the sign", 4, true, true},
                                           UncoverCase{"colour map with my place", 8, false, true, kHongKong},
                                           UncoverCase{"outline map with my place", 4, false, true, kHongKong}),
                         ByCaseName{});

}  // namespace
}  // namespace lum::test

// What the change-password dialog covered of the settings dialog is drawn
// again whole when it closes, the settings dialog's frame included: the
// frame's pixels are the same before it opened and after it closed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "resources/resource.h"
#include "tests/support/case_name.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

struct CloseCase {
  const char* name;
  bool by_ok;  // OK after a new password, or Escape
};

class UncoveredFrame : public HostTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  // The screen's pixels of a window's frame (the window without its client
  // area), with their positions.
  struct FramePixel {
    LONG x, y;
    std::uint32_t rgb;
  };
  std::vector<FramePixel> frame_of(HWND hwnd) {
    save_png(std::string("uncovered_frame_") + case_name(GetParam().name) + "_" + std::to_string(shots_++) + ".png");
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const auto& rgb = platform::gdi::screen_rgb();
    const int width = platform::gdi::screen_width();
    std::vector<FramePixel> pixels;
    for (LONG y = window.top; y < window.bottom; ++y)
      for (LONG x = window.left; x < window.right; ++x) {
        const bool in_client =
            x >= origin.x && x < origin.x + client.right && y >= origin.y && y < origin.y + client.bottom;
        if (!in_client) pixels.push_back({x, y, rgb[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF});
      }
    return pixels;
  }
  int shots_ = 0;
};

TEST_P(UncoveredFrame, IsDrawnAgainWhole) {
  const CloseCase& c = GetParam();
  write_control_ini("[Screen Saver.Lumaterra]\nPWProtected=1\n");
  HWND settings = nullptr;
  std::vector<FramePixel> before, after;
  bool covered = false;
  step([&] {
    settings = GetActiveWindow();
    before = frame_of(settings);
    press_with(VK_MENU, 'S');  // "&Set Password...", the first S from OK on
  });
  step([&] {
    HWND change = GetActiveWindow();
    ASSERT_NE(change, settings) << "no change-password dialog";
    RECT a{}, b{};
    GetWindowRect(settings, &a);
    GetWindowRect(change, &b);
    covered = b.bottom > a.bottom || b.top < a.top || b.left < a.left || b.right > a.right;
    if (c.by_ok) {
      type("abc");
      press(VK_TAB);
      type("abc");
      press(VK_RETURN);
    } else {
      press(VK_ESCAPE);
    }
  });
  step([&] {
    EXPECT_EQ(GetActiveWindow(), settings) << "the change-password dialog did not close";
    after = frame_of(settings);
    press(VK_ESCAPE);
  });
  EXPECT_EQ(run_program("/c"), 1);
  EXPECT_TRUE(covered) << "the change-password dialog lies over the settings dialog's frame";
  ASSERT_EQ(before.size(), after.size());
  int differing = 0;
  std::string first;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].rgb == after[i].rgb) continue;
    if (differing++ == 0)
      first = std::to_string(before[i].x) + ", " + std::to_string(before[i].y) + ": was " +
              std::to_string(before[i].rgb) + ", now " + std::to_string(after[i].rgb);
    }
  EXPECT_EQ(differing, 0) << c.name << ": frame pixels changed, the first at " << first;
}

INSTANTIATE_TEST_SUITE_P(Table, UncoveredFrame,
                         ::testing::Values(CloseCase{"closed by OK", true}, CloseCase{"closed by Escape", false}),
                         ByCaseName{});

}  // namespace
}  // namespace lum::test

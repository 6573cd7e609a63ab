// The platform's screen laid over the compositor's outputs: its size, each
// output's part of it and where that falls on the output's surface, and
// the monitors the layer above is told of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wayland/output_layout.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::wayland::lay_out_screen;
using platform::wayland::monitors_of;
using platform::wayland::OutputPlace;
using platform::wayland::screen_part_of;
using platform::wayland::surface_offset_of;

// Writes the edges as left,top-right,bottom and not a size; right and bottom lie one past the last
// pixel. A 320 by 240 part starting at 640,0 reads "640,0-960,240".
std::string text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Joins the rectangles in the order given, so comparing the texts checks the order of the monitors
// too. An empty list gives an empty string.
std::string text(const std::vector<RECT>& rs) {
  std::string s;
  for (const RECT& r : rs) s += (s.empty() ? "" : " ") + text(r);
  return s;
}

// The outputs are in the compositor's units, while the size and the monitors are in screen pixels,
// after the division by scale: 1280 by 800 at scale 2 is 640 by 400.
struct LayoutCase {
  const char* name;
  std::vector<OutputPlace> outputs;
  int scale;
  int width, height;     // the screen's
  std::string monitors;  // as text()
};

class OutputLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OutputLayout, SpansTheOutputsAsTheCompositorPlacesThem) {
  const LayoutCase& c = GetParam();
  const auto layout = lay_out_screen(c.outputs, c.scale);
  EXPECT_EQ(layout.width, c.width) << c.name << ": the screen's width";
  EXPECT_EQ(layout.height, c.height) << c.name << ": the screen's height";
  EXPECT_EQ(text(monitors_of(c.outputs, layout, c.scale)), c.monitors) << c.name << ": the monitors";
}

// The leftmost and topmost edges become the screen's origin. With an output at -1280, the one at 0
// moves to 1280 and ends at 1280 + 1920 = 3200; the height is the larger of 1080 and 200 + 1024 =
// 1224. At scale 2 a left edge rounds up and a right edge down: 641 / 2 gives 321 and 1281 / 2
// gives 640, so screen column 320 belongs to neither output.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputLayout,
    ::testing::Values(
        LayoutCase{"one output", {{0, 0, 1920, 1080}}, 1, 1920, 1080, "0,0-1920,1080"},
        LayoutCase{"two side by side", {{0, 0, 560, 420}, {560, 0, 560, 420}}, 1, 1120, 420,
                   "0,0-560,420 560,0-1120,420"},
        LayoutCase{"the second left of the first, lower",
                   {{0, 0, 1920, 1080}, {-1280, 200, 1280, 1024}}, 1, 3200, 1224,
                   "1280,0-3200,1080 0,200-1280,1224"},
        LayoutCase{"a mirrored pair is one monitor", {{0, 0, 1024, 768}, {0, 0, 1024, 768}}, 1, 1024, 768,
                   "0,0-1024,768"},
        LayoutCase{"at scale 2", {{0, 0, 1280, 800}, {1280, 0, 640, 480}}, 2, 960, 400,
                   "0,0-640,400 640,0-960,240"},
        LayoutCase{"an output at an odd place at scale 2 loses its edge pixel",
                   {{0, 0, 640, 400}, {641, 0, 640, 400}}, 2, 640, 200, "0,0-320,200 321,0-640,200"},
        LayoutCase{"an output of no size is left out", {{0, 0, 800, 600}, {800, 0, 0, 0}}, 1, 800, 600,
                   "0,0-800,600"},
        LayoutCase{"no output: one pixel, no monitor", {}, 1, 1, 1, ""}),
    ByCaseName{});

TEST(OutputLayout, AnOutputBeyondTheScreenLaidOutShowsNothing) {
  const std::vector<OutputPlace> first = {{0, 0, 800, 600}};
  // The layout is made from the first output alone, as if the other had come after the screen was
  // laid out.
  const auto layout = lay_out_screen(first, 1);
  const OutputPlace later{800, 0, 800, 600};
  // The later output begins at 800, just where the screen ends, so nothing overlaps. The empty
  // part comes back as all zeros, not as a zero-width strip at 800.
  EXPECT_EQ(text(screen_part_of(later, layout, 1)), "0,0-0,0");
  const std::vector<OutputPlace> both = {first[0], later};
  EXPECT_EQ(text(monitors_of(both, layout, 1)), "0,0-800,600") << "only the output on the screen is a monitor";
}

TEST(OutputLayout, ScreenPixelsFallOnTheSurfaceAtTheOutputsPlace) {
  const std::vector<OutputPlace> outputs = {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
  const auto layout = lay_out_screen(outputs, 1);
  // The offset is the screen's origin less the output's place, here with the origin at -1280:
  // -1280 - (-1280) = 0 for the left output and -1280 - 0 = -1280 for the right. Added to screen
  // pixel 1280, the latter gives surface pixel 0.
  const POINT left = surface_offset_of(outputs[0], layout);
  const POINT right = surface_offset_of(outputs[1], layout);
  EXPECT_EQ(left.x, 0) << "the left output starts at the screen's left edge";
  EXPECT_EQ(right.x, -1280) << "screen pixel 1280 is the right output's first";
  EXPECT_EQ(right.y, 0);
}

}  // namespace
}  // namespace lum::test

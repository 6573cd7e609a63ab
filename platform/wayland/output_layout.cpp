/*
 * Works out, in plain arithmetic on rectangles, how one screen spans the outputs. The layout comes
 * first, from the outputs' bounding box; each output's part and surface offset are then measured
 * from that layout's origin. The same scale has to be passed throughout, or the parts do not match
 * the screen.
 */
#include "platform/wayland/output_layout.h"

#include <algorithm>
#include <climits>

namespace lum::platform::wayland {

namespace {

bool has_size(const OutputPlace& o) { return o.width > 0 && o.height > 0; }

// Division rounding toward minus and plus infinity, for places left of or
// above the screen's origin.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceil_div(int a, int b) { return -floor_div(-a, b); }

}  // namespace

ScreenLayout lay_out_screen(std::span<const OutputPlace> outputs, int scale) {
  scale = std::max(scale, 1);
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const OutputPlace& o : outputs) {
    if (!has_size(o)) continue;
    left = std::min(left, o.x);
    top = std::min(top, o.y);
    right = std::max(right, o.x + o.width);
    bottom = std::max(bottom, o.y + o.height);
  }
  if (left == INT_MAX) return ScreenLayout{};
  // Two outputs of 1920x1080 side by side at scale 2 give a screen of 1920x540; a remainder
  // smaller than a screen pixel is dropped.
  return ScreenLayout{std::max((right - left) / scale, 1), std::max((bottom - top) / scale, 1), left, top};
}

RECT screen_part_of(const OutputPlace& o, const ScreenLayout& layout, int scale) {
  scale = std::max(scale, 1);
  if (!has_size(o)) return RECT{0, 0, 0, 0};
  const int x = o.x - layout.origin_x;
  const int y = o.y - layout.origin_y;
  // Edges round inward: an output at 1921, 1920 wide, at scale 2 runs from ceil(1921 / 2) = 961 to
  // floor(3841 / 2) = 1920, the end excluded.
  const RECT r{std::max(ceil_div(x, scale), 0), std::max(ceil_div(y, scale), 0),
               std::min(floor_div(x + o.width, scale), layout.width),
               std::min(floor_div(y + o.height, scale), layout.height)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{0, 0, 0, 0};
  return r;
}

POINT surface_offset_of(const OutputPlace& o, const ScreenLayout& layout) {
  // An output at 1920 with the origin at 0 has offset -1920, so screen column 960 at scale 2 falls
  // on its column 0.
  return POINT{-(o.x - layout.origin_x), -(o.y - layout.origin_y)};
}

std::vector<RECT> monitors_of(std::span<const OutputPlace> outputs, const ScreenLayout& layout, int scale) {
  std::vector<RECT> monitors;
  for (const OutputPlace& o : outputs) {
    const RECT r = screen_part_of(o, layout, scale);
    // Testing the width is enough, as screen_part_of turns an empty part into all zeros.
    if (r.right <= r.left) continue;
    const bool mirrored = std::any_of(monitors.begin(), monitors.end(), [&](const RECT& m) {
      return m.left == r.left && m.top == r.top && m.right == r.right && m.bottom == r.bottom;
    });
    if (!mirrored) monitors.push_back(r);
  }
  return monitors;
}

}  // namespace lum::platform::wayland

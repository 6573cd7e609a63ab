// Device contexts on the screen, clipped to the part of a window that USER
// says is visible.
#include <utility>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/display_surface.h"
#include "platform/gdi/rect_math.h"

namespace lum::platform::gdi {

namespace {

std::vector<RECT> on_screen(std::vector<RECT> visible) {
  const RECT bounds{0, 0, screen_width(), screen_height()};
  for (RECT& r : visible) r = intersect(r, bounds);
  return make_disjoint(visible);
}

}  // namespace

HDC open_dc(POINT origin, std::vector<RECT> visible) {
  DcState dc;
  dc.memory = false;
  dc.origin = origin;
  dc.visible = on_screen(std::move(visible));
  return add_dc(std::move(dc));
}

void set_dc_visible(HDC handle, POINT origin, std::vector<RECT> visible) {
  DcState* dc = find_dc(handle);
  if (dc == nullptr || dc->memory) return;
  dc->origin = origin;
  dc->visible = on_screen(std::move(visible));
}

void close_dc(HDC dc) { remove_dc(dc); }

}  // namespace lum::platform::gdi

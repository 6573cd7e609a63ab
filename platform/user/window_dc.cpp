#include "platform/user/window_dc.h"

#include <map>
#include <optional>

#include "platform/gdi/display_surface.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct OpenDc {
  HWND hwnd = nullptr;
  bool client_only = true;
  std::optional<Region> clip;  // BeginPaint's update region
};

std::map<HDC, OpenDc>& open_dcs() {
  static std::map<HDC, OpenDc> dcs;
  return dcs;
}

// Subtracts the windows with WS_VISIBLE that come before `node` in
// `order`, front first (all of them when `node` is not there).
void subtract_visible_before(const std::vector<HWND>& order, HWND node, Region& region) {
  for (HWND above : order) {
    if (above == node) break;
    const Window* a = find_window(above);
    if (a != nullptr && (a->style & WS_VISIBLE) != 0) region.subtract(a->window_rect);
  }
}

// Subtracts the windows that lie above `node` among its siblings (or, for
// a top-level window, in the stack).
void subtract_windows_above(HWND node, Region& region) {
  const Window* w = find_window(node);
  if (w == nullptr) return;
  if (!is_child(*w)) {
    subtract_top_levels_above(node, region);
    return;
  }
  if ((w->style & WS_CLIPSIBLINGS) == 0) return;
  const Window* parent = find_window(w->parent);
  if (parent == nullptr) return;
  subtract_visible_before(parent->children, node, region);
}

// The part of the window (or of its client area) that is on the screen:
// inside every ancestor's client area, less the windows stacked above it
// (top-level windows always; sibling children with WS_CLIPSIBLINGS), less
// its visible children with WS_CLIPCHILDREN. Screen coordinates.
Region visible_region(HWND hwnd, bool client_only) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || !is_shown(hwnd)) return Region{};
  Region region(client_only ? w->client_rect : w->window_rect);
  if ((w->style & WS_CLIPCHILDREN) != 0) {
    for (HWND c : w->children) {
      const Window* child = find_window(c);
      if (child != nullptr && (child->style & WS_VISIBLE) != 0) region.subtract(child->window_rect);
    }
  }
  HWND node = hwnd;
  while (const Window* n = find_window(node)) {
    subtract_windows_above(node, region);
    if (!is_child(*n)) break;
    const Window* parent = find_window(n->parent);
    if (parent == nullptr) break;
    region.intersect_with(parent->client_rect);
    node = parent->handle;
  }
  return region;
}

// What a context on `hwnd` may draw on now, and where its origin is.
Region drawable_region(HWND hwnd, bool client_only, const Region* clip) {
  Region visible = visible_region(hwnd, client_only);
  if (clip == nullptr) return visible;
  Region both;
  for (const RECT& c : clip->rects())
    for (const RECT& v : visible.rects()) both.add(intersect(c, v));
  return both;
}

POINT origin_of(const Window& w, bool client_only) {
  const RECT& area = client_only ? w.client_rect : w.window_rect;
  return POINT{area.left, area.top};
}

}  // namespace

void subtract_top_levels_above(HWND hwnd, Region& region) { subtract_visible_before(top_levels(), hwnd, region); }

HDC open_window_dc(HWND hwnd, bool client_only, const Region* clip) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return nullptr;
  const Region visible = drawable_region(hwnd, client_only, clip);
  HDC dc = lum::platform::gdi::open_dc(origin_of(*w, client_only), visible.rects());
  if (dc != nullptr) {
    OpenDc open{hwnd, client_only, std::nullopt};
    if (clip != nullptr) open.clip = *clip;
    open_dcs()[dc] = std::move(open);
  }
  return dc;
}

void refresh_open_window_dcs() {
  for (auto& [dc, open] : open_dcs()) {
    if (open.hwnd == nullptr) continue;
    const Window* w = find_window(open.hwnd);
    if (w == nullptr) {
      lum::platform::gdi::set_dc_visible(dc, POINT{0, 0}, {});
      continue;
    }
    const Region visible = drawable_region(open.hwnd, open.client_only, open.clip ? &*open.clip : nullptr);
    lum::platform::gdi::set_dc_visible(dc, origin_of(*w, open.client_only), visible.rects());
  }
}

void close_window_dc(HDC dc) {
  if (dc == nullptr) return;
  open_dcs().erase(dc);
  lum::platform::gdi::close_dc(dc);
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    const RECT screen{0, 0, lum::platform::gdi::screen_width(), lum::platform::gdi::screen_height()};
    HDC dc = lum::platform::gdi::open_dc(POINT{0, 0}, {screen});
    if (dc != nullptr) open_dcs()[dc] = OpenDc{nullptr, true, std::nullopt};
    return dc;
  }
  return open_window_dc(hwnd, true, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd == nullptr) return GetDC(nullptr);
  return open_window_dc(hwnd, false, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
  if (dc == nullptr || open_dcs().count(dc) == 0) return 0;
  close_window_dc(dc);
  return 1;
}

#include "platform/user/saved_bits.h"

#include <optional>

#include "platform/gdi/display_surface.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace lum::platform::user {

namespace {

// True when a shown top-level window other than `hwnd` lies under `area`:
// only then is there a picture worth keeping. (A full-screen saver over an
// empty desktop saves nothing, which would be a whole screen of memory.)
bool anything_beneath(HWND hwnd, const RECT& area) {
  for (HWND other : top_levels()) {
    if (other == hwnd || !is_shown(other)) continue;
    const Window* o = find_window(other);
    if (o != nullptr && !rect_empty(intersect(o->window_rect, area))) return true;
  }
  return false;
}

// The window's saved bits, taken from it; none when it kept none. The
// context and bitmap they hold are the caller's to release.
std::optional<SavedBits> take_saved_bits(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || !w->saved_bits) return std::nullopt;
  const SavedBits bits = *w->saved_bits;
  w->saved_bits.reset();
  return bits;
}

// Gives back the memory context and bitmap that saved bits hold.
void release(const SavedBits& bits) {
  SelectObject(bits.memory_dc, bits.previous_bitmap);
  DeleteDC(bits.memory_dc);
  DeleteObject(bits.bitmap);
}

}  // namespace

void save_bits_under(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || is_child(*w)) return;
  discard_saved_bits(hwnd);
  const RECT area = w->window_rect;
  if (!anything_beneath(hwnd, area)) return;
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  HDC screen = lum::platform::gdi::open_dc(POINT{0, 0}, {RECT{0, 0, lum::platform::gdi::screen_width(), lum::platform::gdi::screen_height()}});
  if (screen == nullptr) return;
  SavedBits bits;
  bits.area = area;
  bits.memory_dc = CreateCompatibleDC(screen);
  bits.bitmap = CreateCompatibleBitmap(screen, width, height);
  if (bits.memory_dc != nullptr && bits.bitmap != nullptr) {
    bits.previous_bitmap = SelectObject(bits.memory_dc, bits.bitmap);
    BitBlt(bits.memory_dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    w->saved_bits = bits;
  } else {
    if (bits.memory_dc != nullptr) DeleteDC(bits.memory_dc);
    if (bits.bitmap != nullptr) DeleteObject(bits.bitmap);
  }
  lum::platform::gdi::close_dc(screen);
}

bool restore_saved_bits(HWND hwnd) {
  const std::optional<SavedBits> bits = take_saved_bits(hwnd);
  if (!bits) return false;
  // Put back only what no window above still covers.
  Region visible(bits->area);
  subtract_top_levels_above(hwnd, visible);
  HDC screen = lum::platform::gdi::open_dc(POINT{0, 0}, visible.rects());
  if (screen != nullptr) {
    BitBlt(screen, bits->area.left, bits->area.top, bits->area.right - bits->area.left,
           bits->area.bottom - bits->area.top, bits->memory_dc, 0, 0, SRCCOPY);
    lum::platform::gdi::close_dc(screen);
  }
  release(*bits);
  return true;
}

void discard_saved_bits(HWND hwnd) {
  if (const std::optional<SavedBits> bits = take_saved_bits(hwnd)) release(*bits);
}

namespace {

void discard_saved_bits_meeting(HWND h, const RECT& screen_area) {
  const Window* w = find_window(h);
  if (w != nullptr && w->saved_bits && !rect_empty(intersect(w->saved_bits->area, screen_area)))
    discard_saved_bits(h);
}

}  // namespace

void discard_saved_bits_over(const RECT& screen_area, HWND except) {
  // Saved bits go stale when a window beneath them changes shape.
  for (HWND h : top_levels()) {
    if (h != except) discard_saved_bits_meeting(h, screen_area);
  }
}

void discard_saved_bits_above(HWND hwnd, const RECT& screen_area) {
  const HWND top = top_level_of(hwnd);
  for (HWND above : top_levels()) {
    if (above == top) break;
    discard_saved_bits_meeting(above, screen_area);
  }
}

void release_all_saved_bits() {
  for (HWND h : all_windows()) discard_saved_bits(h);
}

}  // namespace lum::platform::user

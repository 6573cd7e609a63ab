/*
 * Keeps the backend's monitor list and derives from it screen rectangles and, for a given window,
 * the pieces of its client area on each monitor. monitor_rects clips and filters the kept list on
 * each call, so a new screen size counts without asking the backend again. tell_monitors_changed
 * drops the list before it posts, so handlers that ask again get the new layout.
 */
#include "platform/user/monitors.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/backend/same_rects.h"
#include "platform/gdi/display_surface.h"
#include "platform/user/startup.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// The backend's answer, kept until it reports a change or another backend
// is installed: asking may cost the display server a round trip.
struct KnownMonitors {
  std::uint64_t backend_install = 0;
  std::optional<std::vector<RECT>> reported;
};

KnownMonitors& known() {
  static KnownMonitors k;
  return k;
}

std::optional<RECT> clipped_to_screen(const RECT& r) {
  RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, gdi::screen_width()),
         std::min<LONG>(r.bottom, gdi::screen_height())};
  // Right and bottom are exclusive: on a screen 1920 wide, a monitor starting at 1920 clips to
  // zero width and is dropped.
  if (c.right <= c.left || c.bottom <= c.top) return std::nullopt;
  return c;
}

const std::vector<RECT>& reported_monitors() {
  KnownMonitors& k = known();
  if (!k.reported || k.backend_install != backend_installs()) {
    k.reported = current_backend().monitors();
    k.backend_install = backend_installs();
  }
  return *k.reported;
}

}  // namespace

std::vector<RECT> monitor_rects() {
  ensure_started();
  std::vector<RECT> rects;
  for (const RECT& r : reported_monitors()) {
    const std::optional<RECT> c = clipped_to_screen(r);
    if (!c) continue;
    // Compared after clipping, since monitors of different sizes can become equal only then;
    // partly overlapping ones both stay.
    if (std::none_of(rects.begin(), rects.end(), [&](const RECT& seen) { return same_rect(seen, *c); })) {
      rects.push_back(*c);
    }
  }
  if (rects.empty()) rects.push_back(RECT{0, 0, gdi::screen_width(), gdi::screen_height()});
  return rects;
}

void tell_monitors_changed() {
  known().reported.reset();
  HDC screen = GetDC(nullptr);
  const WPARAM bits = static_cast<WPARAM>(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
  ReleaseDC(nullptr, screen);
  // Width goes in the low word and height in the high word: 1920 by 1080 gives 0x04380780.
  const LPARAM size = static_cast<LPARAM>(static_cast<DWORD>(gdi::screen_width() & 0xFFFF) |
                                         static_cast<DWORD>(gdi::screen_height() & 0xFFFF) << 16);
  const std::vector<HWND> windows = top_levels();
  for (HWND w : windows) PostMessage(w, WM_DISPLAYCHANGE, bits, size);
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

int LumGetMonitorRects(HWND window, LPRECT rects, int capacity) {
  const std::vector<RECT> monitors = monitor_rects();
  POINT origin{0, 0};
  if (window != nullptr) ClientToScreen(window, &origin);
  RECT client{0, 0, 0, 0};
  if (window != nullptr) GetClientRect(window, &client);
  int count = 0;
  for (const RECT& m : monitors) {
    RECT r{m.left - origin.x, m.top - origin.y, m.right - origin.x, m.bottom - origin.y};
    if (window != nullptr) {
      // With the client origin at x 1820 and a client 300 wide, monitors 0..1920 and 1920..3840
      // give 0..100 and 100..300.
      r = RECT{std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
               std::min(r.bottom, client.bottom)};
      if (r.right <= r.left || r.bottom <= r.top) continue;
    }
    // Counting goes on past capacity, so a result above it tells the caller how large an array is
    // needed.
    if (count < capacity && rects != nullptr) rects[count] = r;
    ++count;
  }
  // Reached only with a window, as monitor_rects is never empty: a client area on no monitor is
  // reported whole, as one piece.
  if (count == 0) {
    if (capacity > 0 && rects != nullptr) rects[0] = client;
    count = 1;
  }
  return count;
}

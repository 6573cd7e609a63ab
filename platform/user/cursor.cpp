/*
 * Keeps the cursor's record between the program and the backend. Mouse movement comes in through
 * track_pointer, while SetCursorPos sends a position out; both are clamped to the screen. The
 * first use of the position puts it at the centre, and the backend hears about visibility when
 * that changes.
 */
#include "platform/user/cursor.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/gdi/display_surface.h"
#include "platform/user/startup.h"

namespace lum::platform::user {

namespace {

struct Cursor {
  POINT position{0, 0};
  bool placed = false;  // still at the screen's centre where the platform starts it
  HCURSOR shape = arrow_cursor();
  int display_count = 0;
  bool seen = true;  // as last told to the backend
};

Cursor& cursor() {
  static Cursor c;
  return c;
}

POINT clamped(POINT p) {
  ensure_started();
  const LONG w = gdi::screen_width();
  const LONG h = gdi::screen_height();
  // On a screen 640 wide x ends in 0 to 639. The inner max keeps the upper bound from falling
  // below 0, which std::clamp does not allow.
  p.x = std::clamp<LONG>(p.x, 0, std::max<LONG>(w - 1, 0));
  p.y = std::clamp<LONG>(p.y, 0, std::max<LONG>(h - 1, 0));
  return p;
}

void place_at_start() {
  Cursor& c = cursor();
  if (c.placed) return;
  // Set before ensure_started, so a call back into this function from there would return at once.
  c.placed = true;
  ensure_started();
  c.position = POINT{gdi::screen_width() / 2, gdi::screen_height() / 2};
}

void tell_backend() {
  Cursor& c = cursor();
  // Two ShowCursor(FALSE) bring the count to -2, and it takes two ShowCursor(TRUE) to be seen
  // again. A null shape hides the cursor whatever the count.
  const bool seen = c.display_count >= 0 && c.shape != nullptr;
  if (seen == c.seen) return;
  c.seen = seen;
  current_backend().show_pointer(seen);
}

}  // namespace

POINT cursor_position() {
  place_at_start();
  return cursor().position;
}

bool track_pointer(POINT screen_position) {
  place_at_start();
  const POINT p = clamped(screen_position);
  Cursor& c = cursor();
  // Compared after clamping: with the cursor at the right edge, a mouse further right counts as
  // not moved.
  if (p.x == c.position.x && p.y == c.position.y) return false;
  c.position = p;
  return true;
}

void reset_cursor() { cursor() = Cursor{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = cursor_position();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  place_at_start();
  cursor().position = clamped(POINT{x, y});
  lum::platform::current_backend().move_pointer(cursor().position);
  return TRUE;
}

HCURSOR SetCursor(HCURSOR shape) {
  const HCURSOR previous = cursor().shape;
  cursor().shape = shape;
  tell_backend();
  return previous;
}

HCURSOR GetCursor(void) { return cursor().shape; }

int ShowCursor(BOOL show) {
  Cursor& c = cursor();
  c.display_count += show ? 1 : -1;
  tell_backend();
  return c.display_count;
}

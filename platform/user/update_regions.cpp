/*
 * Tracks what each window still has to repaint and turns it into painting messages. Invalidation
 * marks the Window record with an update region in screen coordinates, a background flag and a
 * frame flag. window_needing_paint finds a window with work left, BeginPaint takes the marks off
 * as it opens the DC, and validate_if_unpainted drops them when BeginPaint was not called. A sent
 * message runs the window procedure at once, so a Window pointer may not outlive it.
 */
#include "platform/user/update_regions.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace lum::platform::user {

namespace {

// Windows that BeginPaint was called for while a WM_PAINT was dispatched.
std::map<HWND, int>& begin_paint_counts() {
  // BeginPaint raises a window's count and validate_if_unpainted erases it, so the next WM_PAINT
  // is judged afresh.
  static std::map<HWND, int> counts;
  return counts;
}

}  // namespace

void invalidate_window(HWND hwnd, const RECT& screen_area, bool erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  const RECT in_window = intersect(screen_area, w->window_rect);
  if (rect_empty(in_window)) return;
  const RECT in_client = intersect(in_window, w->client_rect);
  // If clipping to the client area changed the rectangle, part of it lies on the frame. With a
  // client area starting at y 24, an area from y 10 to 50 is cut to 24 to 50, so the frame is
  // marked as well.
  if (in_client.left != in_window.left || in_client.top != in_window.top ||
      in_client.right != in_window.right || in_client.bottom != in_window.bottom)
    w->frame_pending = true;
  if (!rect_empty(in_client)) {
    w->update.add(in_client);
    if (erase) w->erase_pending = true;
  }
}

void invalidate_whole(HWND hwnd, bool erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  invalidate_window(hwnd, w->window_rect, erase);
  // Set even when the client area fills the whole window, where the clipping test in
  // invalidate_window would find no frame part.
  w->frame_pending = true;
}

namespace {
// One window's frame and background, when they are due.
void paint_due_parts(HWND h) {
  Window* w = find_window(h);
  if (w == nullptr || !is_shown(h)) return;
  if (w->frame_pending) {
    // Cleared before sending, so that a frame marked again by the handler stays marked.
    w->frame_pending = false;
    SendMessage(h, WM_NCPAINT, 0, 0);
  }
  // The WM_NCPAINT handler may have destroyed the window, so the old pointer cannot be used.
  w = find_window(h);
  if (w == nullptr || !w->erase_pending) return;
  w->erase_pending = false;
  // A copy, since the handler for WM_ERASEBKGND may change the window's region or destroy the
  // window.
  const Region update = w->update;
  HDC dc = open_window_dc(h, true, &update);
  SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  close_window_dc(dc);
}
}  // namespace

void paint_frame_and_background_now(HWND hwnd) {
  for (HWND h : window_and_descendants(hwnd)) paint_due_parts(h);
}

namespace {

// What no top-level window covers shows the desktop, which is black: the
// platform has no desktop window of its own to repaint it.
void paint_desktop(HWND leaving, const RECT& screen_area) {
  const HWND leaving_top = top_level_of(leaving);
  // Starts as the whole area and loses the rectangle of each shown top-level window other than the
  // leaving one's. What remains has no window over it.
  Region desktop(screen_area);
  for (HWND top : top_levels()) {
    if (top == leaving_top || !is_shown(top)) continue;
    const Window* w = find_window(top);
    if (w != nullptr) desktop.subtract(w->window_rect);
  }
  if (desktop.rects().empty()) return;
  HDC screen = lum::platform::gdi::open_dc(POINT{0, 0}, desktop.rects());
  if (screen == nullptr) return;
  FillRect(screen, &screen_area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  lum::platform::gdi::close_dc(screen);
}

}  // namespace

// Works in two passes: first it marks the windows that met the area, then it fills the bare
// desktop and paints their frames and backgrounds. all_windows lists parents before children, so a
// parent's background does not wipe out a child's. The leaving window and its descendants are left
// out.
void expose_beneath(HWND leaving, const RECT& screen_area) {
  if (rect_empty(screen_area)) return;
  const std::vector<HWND> gone = window_and_descendants(leaving);
  const HWND leaving_top = top_level_of(leaving);
  const auto& stack = top_levels();
  const auto leaving_pos = std::find(stack.begin(), stack.end(), leaving_top);
  std::vector<HWND> touched;
  for (HWND h : all_windows()) {
    if (std::find(gone.begin(), gone.end(), h) != gone.end()) continue;
    const HWND top = top_level_of(h);
    // Top-level windows above the one leaving were never covered by it.
    if (top != leaving_top && std::find(stack.begin(), leaving_pos, top) != leaving_pos) continue;
    const Window* w = find_window(h);
    if (w == nullptr || !is_shown(h) || rect_empty(intersect(w->window_rect, screen_area))) continue;
    invalidate_window(h, screen_area, true);
    touched.push_back(h);
  }
  paint_desktop(leaving, screen_area);
  for (HWND h : touched) paint_due_parts(h);
}

// A pending frame alone is enough to be chosen. BeginPaint then finds an empty region and reports
// an all-zero rcPaint.
HWND window_needing_paint(const MessageFilter& filter) {
  for (HWND h : all_windows()) {
    const Window* w = find_window(h);
    if (w == nullptr || !filter.matches_window(h) || !is_shown(h)) continue;
    if (!w->update.empty() || w->frame_pending) return h;
  }
  return nullptr;
}

void validate_if_unpainted(HWND hwnd) {
  auto& counts = begin_paint_counts();
  const auto it = counts.find(hwnd);
  const bool painted = it != counts.end() && it->second > 0;
  counts.erase(hwnd);
  if (painted) return;
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  w->update.clear();
  w->erase_pending = false;
  w->frame_pending = false;
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // The caller's rectangle is in client coordinates and the region in screen coordinates. With the
  // client area at 104, 124, the rectangle 0, 0, 10, 10 becomes 104, 124, 114, 134. A null
  // rectangle means the whole client area.
  const RECT area = rect == nullptr ? w->client_rect
                                    : offset(*rect, w->client_rect.left, w->client_rect.top);
  const RECT in_client = intersect(area, w->client_rect);
  // Children that the area covers are repainted too.
  for (HWND h : window_and_descendants(hwnd)) {
    Window* x = find_window(h);
    if (x == nullptr || rect_empty(in_client)) continue;
    // The window itself is marked directly, since an area within its client part never touches its
    // frame. A child goes through invalidate_window, because the area may cover the child's frame
    // too.
    if (h == hwnd) {
      x->update.add(in_client);
      if (erase) x->erase_pending = true;
    } else {
      invalidate_window(h, in_client, erase);
    }
  }
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    w->update.clear();
    w->erase_pending = false;
  } else {
    w->update.subtract(offset(*rect, w->client_rect.left, w->client_rect.top));
    // The background stays due while any part of the region is left.
    if (w->update.empty()) w->erase_pending = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // Taken before any painting, so the caller gets the area as it was when asked, converted to
  // client coordinates.
  const RECT b = w->update.bounds();
  if (rect != nullptr) {
    *rect = w->update.empty() ? RECT{0, 0, 0, 0}
                              : offset(b, -w->client_rect.left, -w->client_rect.top);
  }
  if (erase && !w->update.empty()) paint_frame_and_background_now(hwnd);
  return w->update.empty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  Window* w = find_window(hwnd);
  if (w == nullptr || paint == nullptr) return nullptr;
  // Counted before any message is sent, so validate_if_unpainted knows that the receiver did
  // answer the WM_PAINT.
  ++begin_paint_counts()[hwnd];
  if (w->frame_pending) {
    w->frame_pending = false;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    w = find_window(hwnd);
    if (w == nullptr) return nullptr;
  }
  const Region update = w->update;
  const bool erase = w->erase_pending;
  // The marks are copied and cleared before WM_ERASEBKGND goes out, so whatever the handler
  // invalidates is kept for the next WM_PAINT.
  w->update.clear();
  w->erase_pending = false;
  *paint = PAINTSTRUCT{};
  paint->hdc = open_window_dc(hwnd, true, &update);
  paint->rcPaint = update.empty() ? RECT{0, 0, 0, 0}
                                  : offset(update.bounds(), -w->client_rect.left, -w->client_rect.top);
  paint->fErase = FALSE;
  if (erase) {
    const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    // A handler that returns 0 did not erase, and fErase tells the program to do it.
    paint->fErase = erased == 0 ? TRUE : FALSE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  close_window_dc(paint->hdc);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // The list holds handles, and each is looked up afresh because an earlier WM_PAINT may have
  // destroyed a later window.
  for (HWND h : window_and_descendants(hwnd)) {
    const Window* x = find_window(h);
    if (x != nullptr && is_shown(h) && (!x->update.empty() || x->frame_pending)) {
      SendMessage(h, WM_PAINT, 0, 0);
      validate_if_unpainted(h);
    }
  }
  return TRUE;
}

/*
 * Tracks which parts of windows need drawing and hands out the contexts they are drawn through.
 * Invalidation, in screen coordinates, adds to a window's update region and sets its frame and
 * erase flags; window_needing_paint finds such a window, BeginPaint turns the region into a
 * clipped context and clears it, and validate_if_unpainted clears what a handler left alone. Open
 * contexts stay on record so that their visible areas can be worked out again. A top-level window
 * can also keep a copy of the screen beneath it, to be put back later or dropped once it is stale.
 */
#include "platform/user/paint.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/gdi/display_surface.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// What is needed to work out a context's origin and visible area again while it is open. A null
// window marks a context on the whole screen.
struct OpenDc {
  HWND hwnd = nullptr;
  bool client_only = true;
  std::optional<Region> clip;  // BeginPaint's update region
};

std::map<HDC, OpenDc>& open_dcs() {
  static std::map<HDC, OpenDc> dcs;
  return dcs;
}

// Windows that BeginPaint was called for while a WM_PAINT was dispatched.
std::map<HWND, int>& begin_paint_counts() {
  static std::map<HWND, int> counts;
  return counts;
}

// Subtracts the windows that lie above `node` among its siblings (or, for
// a top-level window, in the stack).
void subtract_windows_above(HWND node, Region& region) {
  const Window* w = find_window(node);
  if (w == nullptr) return;
  const std::vector<HWND>* order = &top_levels();
  if (is_child(*w)) {
    // A child without this style may draw over its siblings, so nothing is taken away for it.
    if ((w->style & WS_CLIPSIBLINGS) == 0) return;
    const Window* parent = find_window(w->parent);
    if (parent == nullptr) return;
    order = &parent->children;
  }
  for (HWND above : *order) {
    // The lists run from the top window down, so those before the node are the ones above it.
    if (above == node) break;
    const Window* a = find_window(above);
    if (a != nullptr && (a->style & WS_VISIBLE) != 0) region.subtract(a->window_rect);
  }
}

}  // namespace

// Starts from the window's own area and climbs to its top-level window, at each step taking away
// what lies above and cutting to the parent's client area. A child at {10,10,110,60} in a parent
// with client area {0,0,100,100} and nothing above keeps {10,10,100,60}. Empty for a window that
// is gone or not shown.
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

// Splits a screen area between frame and client. For a window {0,0,200,100} with client area
// {4,20,196,96}, the area {0,0,50,50} adds {4,20,50,50} to the update region and, as that is
// smaller than the part inside the window, marks the frame too.
void invalidate_window(HWND hwnd, const RECT& screen_area, bool erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  const RECT in_window = intersect(screen_area, w->window_rect);
  if (rect_empty(in_window)) return;
  const RECT in_client = intersect(in_window, w->client_rect);
  if (in_client.left != in_window.left || in_client.top != in_window.top ||
      in_client.right != in_window.right || in_client.bottom != in_window.bottom)
    w->frame_pending = true;
  if (!rect_empty(in_client)) {
    w->update.add(in_client);
    // Only ever set here: a later call without erase must not cancel an erase already asked for.
    if (erase) w->erase_pending = true;
  }
}

void invalidate_whole(HWND hwnd, bool erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  invalidate_window(hwnd, w->window_rect, erase);
  // Set outright, since a client area that fills the whole window would leave the frame unmarked.
  w->frame_pending = true;
}

namespace {

// What a context on `hwnd` may draw on now, and where its origin is.
Region drawable_region(HWND hwnd, bool client_only, const Region* clip) {
  Region visible = visible_region(hwnd, client_only);
  // No clip means no further limit, while an empty clip leaves nothing to draw on.
  if (clip == nullptr) return visible;
  Region both;
  // Two sets of rectangles overlap where any pair of them does, so each is cut with each.
  for (const RECT& c : clip->rects())
    for (const RECT& v : visible.rects()) both.add(intersect(c, v));
  return both;
}

POINT origin_of(const Window& w, bool client_only) {
  const RECT& area = client_only ? w.client_rect : w.window_rect;
  return POINT{area.left, area.top};
}

}  // namespace

HDC open_window_dc(HWND hwnd, bool client_only, const Region* clip) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return nullptr;
  const Region visible = drawable_region(hwnd, client_only, clip);
  HDC dc = lum::platform::gdi::open_dc(origin_of(*w, client_only), visible.rects());
  if (dc != nullptr) {
    OpenDc open{hwnd, client_only, std::nullopt};
    // Copied because callers pass a local region, while refresh_open_window_dcs needs it for as
    // long as the context is open.
    if (clip != nullptr) open.clip = *clip;
    open_dcs()[dc] = std::move(open);
  }
  return dc;
}

// Brings contexts already handed out in line with the windows as they are now, so that a program
// holding one does not go on drawing at an old place or over a window that has since come on top.
// Screen contexts are left as they are.
void refresh_open_window_dcs() {
  for (auto& [dc, open] : open_dcs()) {
    if (open.hwnd == nullptr) continue;
    const Window* w = find_window(open.hwnd);
    if (w == nullptr) {
      // The context outlives its window: it gets no visible area but can still be released.
      lum::platform::gdi::set_dc_visible(dc, POINT{0, 0}, {});
      continue;
    }
    const Region visible = drawable_region(open.hwnd, open.client_only, open.clip ? &*open.clip : nullptr);
    lum::platform::gdi::set_dc_visible(dc, origin_of(*w, open.client_only), visible.rects());
  }
}

void close_window_dc(HDC dc) {
  if (dc == nullptr) return;
  // Off the record before it closes, so that a refresh never touches a closed context.
  open_dcs().erase(dc);
  lum::platform::gdi::close_dc(dc);
}

namespace {
// One window's frame and background, when they are due.
void paint_due_parts(HWND h) {
  Window* w = find_window(h);
  if (w == nullptr || !is_shown(h)) return;
  if (w->frame_pending) {
    // Cleared before the message, so that a frame marked again by the handler stays due.
    w->frame_pending = false;
    SendMessage(h, WM_NCPAINT, 0, 0);
  }
  // The handler may have destroyed the window, so the old pointer cannot be used.
  w = find_window(h);
  if (w == nullptr || !w->erase_pending) return;
  w->erase_pending = false;
  // The update region is copied, not cleared: only the background is done here, and WM_PAINT is
  // still owed for the contents.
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
  Region desktop(screen_area);
  for (HWND top : top_levels()) {
    // The leaving window does not count as cover, though it may still be in the list.
    if (top == leaving_top || !is_shown(top)) continue;
    const Window* w = find_window(top);
    if (w != nullptr) desktop.subtract(w->window_rect);
  }
  if (desktop.rects().empty()) return;
  HDC screen = lum::platform::gdi::open_dc(POINT{0, 0}, desktop.rects());
  if (screen == nullptr) return;
  // The fill names the whole area, but the context lets through only the uncovered parts.
  FillRect(screen, &screen_area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  lum::platform::gdi::close_dc(screen);
}

}  // namespace

// Repaints what a window uncovers as it leaves an area. Windows are first only marked, then the
// desktop is filled, and only then do frames and backgrounds go out; their WM_PAINT is left to the
// message loop. Sending messages earlier would let a handler change the stack while leaving_pos
// still points into it.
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

}  // namespace

// Copies the screen as it stands under a top-level window, so it has to run before that window
// draws there. Without a copy, restore_saved_bits returns false.
void save_bits_under(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || is_child(*w)) return;
  // An older copy would otherwise lose its last reference and its bitmap and context would never
  // be freed.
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
    // The bitmap selected before is kept, because ours must be selected out again before it can be
    // deleted.
    bits.previous_bitmap = SelectObject(bits.memory_dc, bits.bitmap);
    BitBlt(bits.memory_dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    w->saved_bits = bits;
  } else {
    // If only one of the two could be made it is freed, and the window has no saved picture.
    if (bits.memory_dc != nullptr) DeleteDC(bits.memory_dc);
    if (bits.bitmap != nullptr) DeleteObject(bits.bitmap);
  }
  lum::platform::gdi::close_dc(screen);
}

// Puts the picture back once and frees it. False means there was none, so the area still has to be
// repainted some other way.
bool restore_saved_bits(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || !w->saved_bits) return false;
  const SavedBits bits = *w->saved_bits;
  w->saved_bits.reset();
  // Put back only what no window above still covers.
  Region visible(bits.area);
  const auto& stack = top_levels();
  for (HWND above : stack) {
    if (above == hwnd) break;
    const Window* a = find_window(above);
    if (a != nullptr && (a->style & WS_VISIBLE) != 0) visible.subtract(a->window_rect);
  }
  HDC screen = lum::platform::gdi::open_dc(POINT{0, 0}, visible.rects());
  if (screen != nullptr) {
    // Copies the whole rectangle; the context's visible area holds back the parts under higher
    // windows.
    BitBlt(screen, bits.area.left, bits.area.top, bits.area.right - bits.area.left,
           bits.area.bottom - bits.area.top, bits.memory_dc, 0, 0, SRCCOPY);
    lum::platform::gdi::close_dc(screen);
  }
  SelectObject(bits.memory_dc, bits.previous_bitmap);
  DeleteDC(bits.memory_dc);
  DeleteObject(bits.bitmap);
  return true;
}

void discard_saved_bits(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || !w->saved_bits) return;
  const SavedBits bits = *w->saved_bits;
  w->saved_bits.reset();
  SelectObject(bits.memory_dc, bits.previous_bitmap);
  DeleteDC(bits.memory_dc);
  DeleteObject(bits.bitmap);
}

void discard_saved_bits_over(const RECT& screen_area, HWND except) {
  // Saved bits go stale when a window beneath them changes shape.
  for (HWND h : top_levels()) {
    // The excepted window keeps its own picture even where it overlaps the area.
    if (h == except) continue;
    const Window* w = find_window(h);
    if (w != nullptr && w->saved_bits && !rect_empty(intersect(w->saved_bits->area, screen_area)))
      discard_saved_bits(h);
  }
}

// Only windows above this one can have it in their saved picture, so the walk stops at its
// top-level window.
void discard_saved_bits_above(HWND hwnd, const RECT& screen_area) {
  const HWND top = top_level_of(hwnd);
  for (HWND above : top_levels()) {
    if (above == top) break;
    const Window* w = find_window(above);
    if (w != nullptr && w->saved_bits && !rect_empty(intersect(w->saved_bits->area, screen_area)))
      discard_saved_bits(above);
  }
}

void release_all_saved_bits() {
  for (HWND h : all_windows()) discard_saved_bits(h);
}

// Clears nothing, so the same window is found again until it is painted or validated. A pending
// frame is enough, even with an empty update region.
HWND window_needing_paint(const MessageFilter& filter) {
  for (HWND h : all_windows()) {
    const Window* w = find_window(h);
    if (w == nullptr || !filter.matches_window(h) || !is_shown(h)) continue;
    if (!w->update.empty() || w->frame_pending) return h;
  }
  return nullptr;
}

// Run after a WM_PAINT has been handled. If the handler never called BeginPaint, the window would
// stay due and WM_PAINT would come back without end, so its pending state is dropped.
void validate_if_unpainted(HWND hwnd) {
  auto& counts = begin_paint_counts();
  const auto it = counts.find(hwnd);
  const bool painted = it != counts.end() && it->second > 0;
  counts.erase(hwnd);
  // BeginPaint has already cleared the old state; whatever is pending now was added since and must
  // stay.
  if (painted) return;
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  w->update.clear();
  w->erase_pending = false;
  w->frame_pending = false;
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    const RECT screen{0, 0, lum::platform::gdi::screen_width(), lum::platform::gdi::screen_height()};
    HDC dc = lum::platform::gdi::open_dc(POINT{0, 0}, {screen});
    // Recorded as well, since ReleaseDC refuses a context it does not find here.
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

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // The caller's rectangle is in client coordinates: with the client area at (100,50), {0,0,10,10}
  // becomes {100,50,110,60}. A null one means the whole client area.
  const RECT area = rect == nullptr ? w->client_rect
                                    : offset(*rect, w->client_rect.left, w->client_rect.top);
  const RECT in_client = intersect(area, w->client_rect);
  // Children that the area covers are repainted too.
  for (HWND h : window_and_descendants(hwnd)) {
    Window* x = find_window(h);
    if (x == nullptr || rect_empty(in_client)) continue;
    if (h == hwnd) {
      // Already cut to the client area, so the window's own frame is not marked; children go
      // through invalidate_window, where theirs may be.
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
    // The frame flag stays, so a WM_PAINT may still follow for the frame alone.
    w->update.clear();
    w->erase_pending = false;
  } else {
    w->update.subtract(offset(*rect, w->client_rect.left, w->client_rect.top));
    if (w->update.empty()) w->erase_pending = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // Separate pieces are reported as the one rectangle that holds them all.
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
  // Tells validate_if_unpainted that this WM_PAINT was answered.
  ++begin_paint_counts()[hwnd];
  if (w->frame_pending) {
    w->frame_pending = false;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    w = find_window(hwnd);
    if (w == nullptr) return nullptr;
  }
  // The region is taken over and cleared before the background is erased, so anything invalidated
  // from then on counts as new work. The copy still limits the context and gives rcPaint.
  const Region update = w->update;
  const bool erase = w->erase_pending;
  w->update.clear();
  w->erase_pending = false;
  *paint = PAINTSTRUCT{};
  paint->hdc = open_window_dc(hwnd, true, &update);
  paint->rcPaint = update.empty() ? RECT{0, 0, 0, 0}
                                  : offset(update.bounds(), -w->client_rect.left, -w->client_rect.top);
  paint->fErase = FALSE;
  if (erase) {
    const LRESULT erased = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    // A zero answer means the background was not erased, which the program learns from fErase.
    paint->fErase = erased == 0 ? TRUE : FALSE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  // Only the context is left to close; the update region was cleared in BeginPaint.
  close_window_dc(paint->hdc);
  return TRUE;
}

// Sends WM_PAINT straight to the window and its descendants, past the queue, then tidies up as
// DispatchMessage does.
BOOL UpdateWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  for (HWND h : window_and_descendants(hwnd)) {
    // Looked up afresh, since an earlier handler in this loop may have destroyed it.
    const Window* x = find_window(h);
    if (x != nullptr && is_shown(h) && (!x->update.empty() || x->frame_pending)) {
      SendMessage(h, WM_PAINT, 0, 0);
      validate_if_unpainted(h);
    }
  }
  return TRUE;
}

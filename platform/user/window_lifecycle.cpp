// CreateWindowEx, DestroyWindow, ShowWindow, MoveWindow and the window's
// attributes.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/user/activation.h"
#include "platform/user/frame.h"
#include "platform/user/message_queue.h"
#include "platform/user/saved_bits.h"
#include "platform/user/startup.h"
#include "platform/user/system_menu.h"
#include "platform/user/timers.h"
#include "platform/user/update_regions.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace lum::platform::user {

namespace {

// Gives the screen rectangle for a requested position and size; a child's x and y count from its
// parent's client origin, not from the screen. With the parent's client area starting at (100,
// 50), a child at (10, 20) of 30 by 40 becomes {110, 70, 140, 110}.
RECT window_rect_for(const Window& w, int x, int y, int width, int height) {
  if (x == CW_USEDEFAULT) x = 0;
  if (y == CW_USEDEFAULT) y = 0;
  if (width == CW_USEDEFAULT) width = GetSystemMetrics(SM_CXSCREEN);
  if (height == CW_USEDEFAULT) height = GetSystemMetrics(SM_CYSCREEN);
  // A negative size becomes zero, so a width of -5 gives an empty rectangle, not one with its
  // right edge left of its left edge.
  width = std::max(width, 0);
  height = std::max(height, 0);
  LONG ox = 0, oy = 0;
  if (is_child(w)) {
    const Window* parent = find_window(w.parent);
    if (parent != nullptr) {
      ox = parent->client_rect.left;
      oy = parent->client_rect.top;
    }
  }
  return RECT{ox + x, oy + y, ox + x + width, oy + y + height};
}

// Reports the client area already stored in the record, so the rectangles must be set before the
// call. Handlers run inside, so callers look the window up again afterwards.
void send_size_and_move(HWND hwnd) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return;
  // Copied because the WM_SIZE handler may destroy the record; both messages use the values read
  // here.
  const RECT c = w->client_rect;
  POINT origin{c.left, c.top};
  if (is_child(*w)) {
    if (const Window* parent = find_window(w->parent)) {
      origin.x -= parent->client_rect.left;
      origin.y -= parent->client_rect.top;
    }
  }
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(c.right - c.left, c.bottom - c.top));
  if (find_window(hwnd) != nullptr) SendMessage(hwnd, WM_MOVE, 0, MAKELONG(origin.x, origin.y));
}

// Moves a window and its descendants by (dx, dy) on the screen.
void shift_tree(HWND hwnd, LONG dx, LONG dy) {
  // Every window keeps its rectangles in screen coordinates, so moving a parent means rewriting
  // each descendant as well.
  for (HWND h : window_and_descendants(hwnd)) {
    Window* w = find_window(h);
    if (w == nullptr) continue;
    w->window_rect = offset(w->window_rect, dx, dy);
    w->client_rect = offset(w->client_rect, dx, dy);
    // The pending update region is in screen coordinates too; left behind, it would mark the wrong
    // pixels for repainting.
    Region moved;
    for (const RECT& r : w->update.rects()) moved.add(offset(r, dx, dy));
    w->update = moved;
  }
}

// Does nothing when WS_VISIBLE is already set. The order matters: notify, deal with saved bits,
// set the style bit, clip the open contexts afresh, and only then invalidate and paint.
void show(HWND hwnd, bool activate_it) {
  Window* w = find_window(hwnd);
  if (w == nullptr || (w->style & WS_VISIBLE) != 0) return;
  SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  // The WM_SHOWWINDOW handler may have destroyed the window, so the old pointer cannot be used.
  w = find_window(hwnd);
  if (w == nullptr) return;
  discard_saved_bits_over(w->window_rect, hwnd);
  // The pixels underneath have to be saved before this window is painted over them; hide() tries
  // to put them back.
  if (!is_child(*w) && w->window_class != nullptr && (w->window_class->style & CS_SAVEBITS) != 0)
    save_bits_under(hwnd);
  w->style |= WS_VISIBLE;
  // Contexts open on windows that this one now covers must lose that area before anything more is
  // drawn.
  refresh_open_window_dcs();
  // Children appear together with their parent, so the whole tree needs painting and not just this
  // window.
  for (HWND h : window_and_descendants(hwnd)) invalidate_whole(h, true);
  if (activate_it && !is_child(*w)) activate(hwnd, WA_ACTIVE);
  if (find_window(hwnd) != nullptr) paint_frame_and_background_now(hwnd);
}

// Takes the window off the screen and brings back what lay beneath. A window being destroyed gets
// no WM_SHOWWINDOW.
void hide(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return;
  if (!w->destroying) {
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = find_window(hwnd);
    if (w == nullptr) return;
  }
  // Both values are taken before the style bit is cleared: a window that was not on the screen
  // uncovers nothing, and the area is needed for what follows.
  const bool was_shown = is_shown(hwnd);
  const RECT area = w->window_rect;
  w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  on_window_leaving(hwnd);
  refresh_open_window_dcs();
  if (!was_shown) return;
  // Restoring the saved pixels spares the windows beneath a repaint; only when that fails are they
  // exposed over the old area.
  if (!restore_saved_bits(hwnd)) {
    discard_saved_bits_over(area, hwnd);
    expose_beneath(hwnd, area);
  }
}

// Tears a window down in stages: owned windows, hiding, messages, then the records. The records
// outlast all the messages, so a handler can still use the handles of the whole tree.
void destroy_tree(HWND hwnd) {
  // Windows it owns go first.
  std::vector<HWND> owned;
  // Collected first, because DestroyWindow takes windows out of the stack that this loop walks.
  for (HWND h : top_levels()) {
    const Window* o = find_window(h);
    if (o != nullptr && o->owner == hwnd) owned.push_back(h);
  }
  for (HWND h : owned) DestroyWindow(h);

  // Destroying the owned windows ran their handlers, which may have destroyed this window too.
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  const std::vector<HWND> tree = window_and_descendants(hwnd);
  // The mark makes a DestroyWindow call from a handler return at once instead of starting a second
  // teardown.
  for (HWND h : tree)
    if (Window* x = find_window(h)) x->destroying = true;
  hide(hwnd);
  // hide() returns early for a window without WS_VISIBLE, so this call covers windows that were
  // already hidden.
  on_window_leaving(hwnd);
  // WM_DESTROY goes to the window, then to its children; WM_NCDESTROY after.
  for (HWND h : tree) {
    if (find_window(h) == nullptr) continue;
    SendMessage(h, WM_DESTROY, 0, 0);
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    if (find_window(*it) == nullptr) continue;
    SendMessage(*it, WM_NCDESTROY, 0, 0);
  }
  // Backwards again, so descendants go before the window itself. What other tables hold under the
  // handle is dropped before the record is removed.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    Window* x = find_window(*it);
    if (x == nullptr) continue;
    kill_timers_of(*it);
    forget_system_menu(*it);
    drop_messages_for(*it);
    discard_saved_bits(*it);
    // Balances the increment in CreateWindowEx.
    if (x->window_class != nullptr) --x->window_class->windows;
    remove_from_stack(*it);
    remove_window(*it);
  }
  // A context still open on a removed window now finds no record and is given an empty visible
  // area.
  refresh_open_window_dcs();
}

}  // namespace

}  // namespace lum::platform::user

using namespace lum::platform::user;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr) return 0;
  ensure_started();
  return register_class(*wc, false);
}

BOOL UnregisterClass(LPCSTR class_name, HINSTANCE) { return unregister_class(class_name) ? TRUE : FALSE; }

// Builds the record, links it in, then lets the window procedure accept or refuse it. The handle
// is returned only if the window survives every message sent on the way.
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  ensure_started();
  WindowClass* cls = find_class(class_name);
  if (cls == nullptr) return nullptr;
  // A child must have a live parent. Other windows may pass null, but a handle that is given must
  // exist.
  if ((style & WS_CHILD) != 0 && find_window(parent) == nullptr) return nullptr;
  if (parent != nullptr && find_window(parent) == nullptr) return nullptr;

  auto record = std::make_unique<Window>();
  record->window_class = cls;
  record->proc = cls->proc;
  // WS_VISIBLE is held back because show() ignores a window that already has it; the full style
  // still reaches the handlers in the CREATESTRUCT.
  record->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  record->ex_style = ex_style;
  // For a child the menu argument carries its identifier, of which the low 16 bits are kept:
  // 0x10005 is stored as 5.
  if ((style & WS_CHILD) != 0) {
    record->parent = parent;
    record->id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(menu));
  } else if (parent != nullptr) {
    record->owner = top_level_of(parent);  // a popup's owner is always a top-level window
  }
  record->instance = instance;
  if (window_name != nullptr) record->text = window_name;
  record->extra.assign(static_cast<std::size_t>(cls->window_extra), 0);
  record->window_rect = window_rect_for(*record, x, y, width, height);
  record->client_rect = client_from_window(record->window_rect, record->style, ex_style);
  Window& w = add_window(std::move(record));
  const HWND hwnd = w.handle;
  // Counted before the first message, since a refusal goes through destroy_tree, which counts it
  // down again.
  ++cls->windows;
  insert_in_stack(hwnd);

  // Lives on the stack, so its address is good only while WM_NCCREATE and WM_CREATE are being
  // handled.
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  // The size is the resolved one, so a CW_USEDEFAULT width arrives as the screen's width, while x
  // and y are passed on as the caller gave them.
  cs.cx = static_cast<int>(w.window_rect.right - w.window_rect.left);
  cs.cy = static_cast<int>(w.window_rect.bottom - w.window_rect.top);
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = window_name;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  const LPARAM create_lparam = reinterpret_cast<LPARAM>(&cs);
  // WM_NCCREATE refuses with 0 and WM_CREATE with -1, and the second is not sent after a refusal
  // of the first. A handler may also have destroyed the window itself, which the last test
  // catches.
  if (SendMessage(hwnd, WM_NCCREATE, 0, create_lparam) == 0 ||
      SendMessage(hwnd, WM_CREATE, 0, create_lparam) == -1 || find_window(hwnd) == nullptr) {
    if (find_window(hwnd) != nullptr) destroy_tree(hwnd);
    return nullptr;
  }
  find_window(hwnd)->created = true;
  send_size_and_move(hwnd);
  if (find_window(hwnd) == nullptr) return nullptr;
  // Shown last, after the size and position messages; a child is shown without being activated.
  if ((style & WS_VISIBLE) != 0) show(hwnd, (style & WS_CHILD) == 0);
  return find_window(hwnd) != nullptr ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, class_name, window_name, style, x, y, width, height, parent, menu, instance,
                        param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // Teardown is already under way further up the call stack, so this counts as success.
  if (w->destroying) return TRUE;
  destroy_tree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return find_window(hwnd) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) { return is_shown(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Climbs the parent links, so grandchildren count too. A window is not its own child, and the
// climb ends at the first non-child, so owners are not followed.
BOOL IsChild(HWND parent, HWND hwnd) {
  const Window* w = find_window(hwnd);
  while (w != nullptr && is_child(*w)) {
    if (w->parent == parent) return TRUE;
    w = find_window(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return nullptr;
  return is_child(*w) ? w->parent : w->owner;
}

// The null handle stands for the desktop, just as GetDC(nullptr) opens the whole screen.
HWND GetDesktopWindow(void) { return nullptr; }

BOOL ShowWindow(HWND hwnd, int how) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // Read before the switch, because the result is the state before the call, not whether the call
  // succeeded.
  const BOOL was_visible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  switch (how) {
    case SW_HIDE:
      hide(hwnd);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
      show(hwnd, false);
      break;
    default:
      // A window that is already visible is only activated; show() would return without doing so.
      if (was_visible) {
        if (!is_child(*w)) activate(hwnd, WA_ACTIVE);
      } else {
        show(hwnd, true);
      }
      break;
  }
  return was_visible;
}

// Moves the whole tree, then applies the new size to this window alone. Children keep their size
// and are not sent WM_SIZE or WM_MOVE from here.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  const RECT old_rect = w->window_rect;
  const RECT wanted = window_rect_for(*w, x, y, width, height);
  const bool resized = (wanted.right - wanted.left) != (old_rect.right - old_rect.left) ||
                       (wanted.bottom - wanted.top) != (old_rect.bottom - old_rect.top);
  const bool shown = is_shown(hwnd);
  // Pixels saved earlier no longer match the screen once this window leaves the old place or
  // covers the new one.
  if (shown) {
    discard_saved_bits(hwnd);
    discard_saved_bits_over(old_rect, hwnd);
    discard_saved_bits_over(wanted, hwnd);
  }
  // Shifts by the change of the top left corner: from left 10 to 25, each rectangle in the tree
  // moves 15 to the right. The two assignments below then set this window's own size.
  shift_tree(hwnd, wanted.left - old_rect.left, wanted.top - old_rect.top);
  w = find_window(hwnd);
  w->window_rect = wanted;
  w->client_rect = client_from_window(wanted, w->style, w->ex_style);
  // Comes before the messages, so that handlers drawing through an open context are clipped to the
  // new layout.
  refresh_open_window_dcs();
  send_size_and_move(hwnd);
  // The move itself was done, so it still reports success when a handler destroyed the window.
  if (find_window(hwnd) == nullptr) return TRUE;
  if (shown && repaint) {
    expose_beneath(hwnd, old_rect);
    for (HWND h : window_and_descendants(hwnd)) invalidate_whole(h, true);
    paint_frame_and_background_now(hwnd);
  } else if (shown && resized) {
    // Without a repaint request only a change of size matters, and only for classes that ask for
    // redrawing; the window is marked here, not painted at once.
    const UINT class_style = w->window_class != nullptr ? w->window_class->style : 0;
    if ((class_style & (CS_HREDRAW | CS_VREDRAW)) != 0) invalidate_whole(hwnd, true);
  }
  return TRUE;
}

// The result starts at 0, 0: a client area of {100, 50, 420, 290} on the screen gives {0, 0, 320,
// 240}.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->client_rect.right - w->client_rect.left, w->client_rect.bottom - w->client_rect.top};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = w->window_rect;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  point->x += w->client_rect.left;
  point->y += w->client_rect.top;
  return TRUE;
}

// The inverse of ClientToScreen: with the client origin at (100, 50), screen point (110, 70)
// becomes (10, 20).
BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  point->x -= w->client_rect.left;
  point->y -= w->client_rect.top;
  return TRUE;
}

// Grows a wanted client rectangle outwards by the frame's insets. The menu argument has no effect
// on the result.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (rect == nullptr) return FALSE;
  const FrameInsets f = frame_insets(style, ex_style);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL was_disabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // True when the window is already in the wanted state; then no WM_ENABLE is sent.
  if ((enable != FALSE) == (was_disabled == FALSE)) return was_disabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // A disabled window must not keep the keyboard, and neither may a descendant of it. The style
    // bit is already set when the focus moves.
    if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  // Controls draw their greyed state in answer to WM_ENABLE; nothing else is
  // repainted, so the saver window keeps its map while a dialog it owns is
  // open and it is disabled.
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

// The text functions go through messages, so a window procedure can keep or supply the text its
// own way.
BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

namespace {

// The negative test comes first, as the cast would turn -1 into a huge offset. With 8 extra bytes,
// a 4-byte value fits at index 4 but not at 5.
bool extra_range(const Window& w, int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// The window's extra bytes at `index` as a T; 0 outside them.
template <class T>
T read_extra(const Window& w, int index) {
  T value = 0;
  // Copied bytewise because the index need not be aligned for T.
  if (extra_range(w, index, sizeof(T))) std::memcpy(&value, w.extra.data() + index, sizeof value);
  return value;
}

// Stores `value` there; false, changing nothing, outside them.
template <class T>
bool write_extra(Window& w, int index, T value) {
  if (!extra_range(w, index, sizeof(T))) return false;
  std::memcpy(w.extra.data() + index, &value, sizeof value);
  return true;
}

}  // namespace

LONG GetWindowLong(HWND hwnd, int index) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->ex_style);
    case GWL_WNDPROC:
      return static_cast<LONG>(reinterpret_cast<std::intptr_t>(w->proc));
    default:
      return read_extra<LONG>(*w, index);
  }
}

// Returns the previous value, so a result of 0 may mean a failure or an earlier 0.
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return 0;
  LONG previous = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_STYLE:
      // Only the stored bits change: no message is sent and nothing is repainted.
      w->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      w->ex_style = static_cast<DWORD>(value);
      return previous;
    default:
      return write_extra(*w, index, value) ? previous : 0;
  }
}

WORD GetWindowWord(HWND hwnd, int index) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWW_HWNDPARENT:
      // GetParent gives the owner for a window that is not a child; the handle is cut to its low
      // 16 bits.
      return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(GetParent(hwnd)));
    case GWW_ID:
      return w->id;
    case GWW_HINSTANCE:
      return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(w->instance));
    default:
      return read_extra<WORD>(*w, index);
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return 0;
  const WORD previous = GetWindowWord(hwnd, index);
  if (index == GWW_ID) {
    w->id = value;
    return previous;
  }
  // Indexes other than GWW_ID are taken as offsets into the extra bytes; one outside them changes
  // nothing and gives 0.
  return write_extra(*w, index, value) ? previous : 0;
}

/*
 * Keeps the program's active window, keyboard focus and mouse capture in one shared state, and
 * sends the messages that announce their changes. Activation works on top-level windows, and focus
 * follows it: SetFocus first activates the window's top level, and activate drops a focus left
 * elsewhere. SendMessage runs window code that can come back in here or destroy windows, so state
 * and handles are looked at again after such calls.
 */
#include "platform/user/activation.h"

#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct State {
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND left_for_desktop = nullptr;  // active when the desktop took the keyboard away
};

State& state() {
  static State s;
  return s;
}

// The new focus is stored before WM_KILLFOCUS goes out, so GetFocus in that handler already gives
// it. If the handler moves the focus again, WM_SETFOCUS for the outdated target is left out.
void change_focus(HWND to) {
  State& s = state();
  const HWND from = s.focus;
  if (from == to) return;
  s.focus = to;
  if (from != nullptr) SendMessage(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
  if (to != nullptr && state().focus == to)
    SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
}

bool can_take_activation(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr && !w->destroying && (w->style & WS_VISIBLE) != 0 && (w->style & WS_DISABLED) == 0;
}

}  // namespace

bool activate(HWND hwnd, WORD how) {
  State& s = state();
  if (hwnd != nullptr) hwnd = top_level_of(hwnd);
  if (hwnd == s.active) return true;
  const HWND old = s.active;
  if (old != nullptr && find_window(old) != nullptr) {
    // The old window can refuse by answering 0, and nothing changes then; one that is gone or
    // being destroyed has no say.
    if (SendMessage(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd)) == 0 &&
        find_window(old) != nullptr && !find_window(old)->destroying)
      return false;
    SendMessage(old, WM_ACTIVATE, MAKELONG(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  s.active = hwnd;
  if (hwnd == nullptr) {
    if (old != nullptr) SendMessage(old, WM_ACTIVATEAPP, FALSE, 0);
    change_focus(nullptr);
    return true;
  }
  // WM_ACTIVATEAPP marks the step from no active window to one; going from window A to window B
  // sends none.
  if (old == nullptr) SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
  SendMessage(hwnd, WM_ACTIVATE, MAKELONG(how, 0), reinterpret_cast<LPARAM>(old));
  // A focus left in the window that lost the activation goes with it.
  if (s.focus != nullptr && top_level_of(s.focus) != s.active) change_focus(nullptr);
  return true;
}

// Must run while the window can still be found, as its parent and owner are read here. Capture
// goes first, then focus, then activation.
void on_window_leaving(HWND hwnd) {
  State& s = state();
  if (s.capture != nullptr && (s.capture == hwnd || IsChild(hwnd, s.capture))) s.capture = nullptr;
  if (s.focus != nullptr && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
    const Window* w = find_window(hwnd);
    // The focus goes back to the parent of a child that leaves, or to nobody.
    HWND to = (w != nullptr && is_child(*w)) ? w->parent : nullptr;
    change_focus(to);
  }
  if (s.active == hwnd) {
    // The owner takes over, else the next window down the stack.
    const Window* w = find_window(hwnd);
    HWND next = nullptr;
    if (w != nullptr && can_take_activation(w->owner)) next = w->owner;
    if (next == nullptr) {
      for (HWND h : top_levels())
        if (h != hwnd && can_take_activation(h)) {
          next = h;
          break;
        }
    }
    SendMessage(hwnd, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(next));
    SendMessage(hwnd, WM_ACTIVATE, MAKELONG(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(next));
    // Cleared before activate, which then sees no old window: the leaving one is not told twice
    // and cannot refuse.
    s.active = nullptr;
    if (next != nullptr) {
      activate(next, WA_ACTIVE);
    } else {
      SendMessage(hwnd, WM_ACTIVATEAPP, FALSE, 0);
    }
  }
}

void follow_desktop_focus(bool has_keyboard) {
  State& s = state();
  if (!has_keyboard) {
    s.left_for_desktop = s.active;
    if (s.left_for_desktop != nullptr) activate(nullptr, WA_INACTIVE);
    return;
  }
  const HWND back = s.left_for_desktop;
  s.left_for_desktop = nullptr;
  // If the active window refused to give way when the keyboard left, it is still active and
  // nothing needs restoring.
  if (IsWindow(back) && s.active == nullptr) activate(back, WA_ACTIVE);
}

HWND active_window() { return state().active; }
HWND focus_window() { return state().focus; }
HWND capture_window() { return state().capture; }

void reset_activation() { state() = State{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

HWND GetActiveWindow(void) { return state().active; }

HWND SetActiveWindow(HWND hwnd) {
  const HWND previous = state().active;
  if (hwnd != nullptr && !can_take_activation(top_level_of(hwnd))) return nullptr;
  activate(hwnd, WA_ACTIVE);
  return previous;
}

HWND GetFocus(void) { return state().focus; }

HWND SetFocus(HWND hwnd) {
  State& s = state();
  const HWND previous = s.focus;
  if (hwnd == nullptr) {
    change_focus(nullptr);
    return previous;
  }
  const Window* w = find_window(hwnd);
  if (w == nullptr || (w->style & WS_DISABLED) != 0) return nullptr;
  const HWND top = top_level_of(hwnd);
  // Activation comes before the focus change, since a refusal must leave the focus where it was.
  if (top != s.active && !activate(top, WA_ACTIVE)) return nullptr;
  // The activation handlers may have destroyed the window.
  if (find_window(hwnd) == nullptr) return nullptr;
  change_focus(hwnd);
  return previous;
}

HWND SetCapture(HWND hwnd) {
  const HWND previous = state().capture;
  state().capture = find_window(hwnd) != nullptr ? hwnd : nullptr;
  return previous;
}

BOOL ReleaseCapture(void) {
  state().capture = nullptr;
  return TRUE;
}

HWND GetCapture(void) { return state().capture; }

#include "platform/x11/input_guard.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace lum::platform::x11 {

namespace {

// Windows of other clients may be gone between the question that named
// them and the next one: what the server answers then is no failure of
// the saver's, and must not reach the program's own error handler (whose
// default ends the process).
bool error_seen = false;

extern "C" int note_error(Display*, XErrorEvent*) {
  error_seen = true;
  return 0;
}

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    error_seen = false;
    previous_ = XSetErrorHandler(note_error);
  }
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

// The events of the saver's own input that the pointer grab reports for
// windows of other clients: the same the saver's windows ask for.
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                    LeaveWindowMask;

void select_also(Display* display, Window window, long more) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(display, window, &a) == 0) return;
  XSelectInput(display, window, a.your_event_mask | more);
}

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool meets(const Area& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Where a child of the root stands, when it is shown and can be seen
// (an input-only window covers nothing).
std::optional<Area> seen_area(Display* display, Window window) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(display, window, &a) == 0) return std::nullopt;
  if (a.map_state != IsViewable || a.c_class != InputOutput) return std::nullopt;
  const int border = a.border_width;
  return Area{a.x, a.y, a.x + a.width + 2 * border, a.y + a.height + 2 * border};
}

// A focus change that moves the focus between top-level windows, as
// opposed to one made by a grab beginning or ending or by the pointer
// moving under a pointer-root focus.
bool moves_focus(const XFocusChangeEvent& e) {
  return (e.mode == NotifyNormal || e.mode == NotifyWhileGrabbed) && e.detail != NotifyInferior &&
         e.detail != NotifyPointer;
}

}  // namespace

InputGuard::InputGuard(Display* display, std::span<const unsigned long> windows)
    : display_(display), windows_(windows.begin(), windows.end()) {
  root_ = DefaultRootWindow(display_);
  // A window of another client mapped, moved or raised anywhere; a window
  // of ours covered.
  select_also(display_, root_, SubstructureNotifyMask);
  for (unsigned long w : windows_) select_also(display_, w, VisibilityChangeMask);
  XFlush(display_);
}

bool InputGuard::is_ours(unsigned long window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void InputGuard::look_at(const XEvent& e) {
  switch (e.type) {
    case VisibilityNotify:
      if (is_ours(e.xvisibility.window) && e.xvisibility.state != VisibilityUnobscured) look_at_stacking_ = true;
      break;
    case MapNotify:
    case ConfigureNotify:
    case CirculateNotify:
    case ReparentNotify:
      if (e.xany.window == root_) look_at_stacking_ = true;
      if (e.type == MapNotify && e.xmap.window == windows_.front()) {
        next_try_ms_ = 0;
        focus_wanted_ = focus_wanted_ || !holds_input();
      }
      break;
    case UnmapNotify:
      if (e.xunmap.window == windows_.front()) grabs_may_have_ended();  // an unviewable window's end with it
      break;
    case FocusIn:
    case FocusOut:
      on_focus_change(e);
      break;
    default:
      break;
  }
}

void InputGuard::on_focus_change(const XEvent& e) {
  if (e.xfocus.window != windows_.front() || !moves_focus(e.xfocus)) return;
  if (e.type == FocusIn) {
    focus_wanted_ = false;
    return;
  }
  if (holds_input()) {
    focus_wanted_ = true;  // the keys are the saver's anyway: the focus goes back
  } else {
    focus_lost_ = true;
  }
}

void InputGuard::grabs_may_have_ended() {
  keyboard_held_ = pointer_held_ = false;
  next_try_ms_ = 0;
}

bool InputGuard::take_focus_loss() { return std::exchange(focus_lost_, false); }

void InputGuard::upkeep(std::uint64_t now_ms) {
  if (!holds_input() && now_ms >= next_try_ms_) try_grabs(now_ms);
  if (focus_wanted_) take_focus();
  if (look_at_stacking_ && (!last_raise_ms_ || now_ms >= *last_raise_ms_ + kRaiseSpacingMs)) {
    look_at_stacking_ = false;
    if (covered()) raise(now_ms);
  }
}

std::optional<std::uint64_t> InputGuard::next_upkeep_ms() const {
  std::optional<std::uint64_t> due;
  if (!holds_input()) due = next_try_ms_;
  if (look_at_stacking_) {
    const std::uint64_t raise_due = last_raise_ms_ ? *last_raise_ms_ + kRaiseSpacingMs : 0;
    due = due ? std::min(*due, raise_due) : raise_due;
  }
  return due;
}

void InputGuard::try_grabs(std::uint64_t now_ms) {
  const Window w = windows_.front();
  // Owner events: input over the saver's other windows goes to them, as
  // without the grabs; input anywhere else comes to the saver's window.
  if (!keyboard_held_)
    keyboard_held_ = XGrabKeyboard(display_, w, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  if (!pointer_held_)
    pointer_held_ = XGrabPointer(display_, w, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                                 CurrentTime) == GrabSuccess;
  if (holds_input()) {
    // Whatever was lost before is the saver's again.
    focus_lost_ = false;
    focus_wanted_ = true;
  } else {
    next_try_ms_ = now_ms + kRetryMs;
  }
}

void InputGuard::take_focus() {
  const Window w = windows_.front();
  XWindowAttributes a{};
  if (XGetWindowAttributes(display_, w, &a) == 0 || a.map_state != IsViewable) return;
  ErrorTrap trap(display_);  // unmapped meanwhile: refused, and tried again when mapped
  XSetInputFocus(display_, w, RevertToParent, CurrentTime);
  focus_wanted_ = false;
}

bool InputGuard::covered() const {
  ErrorTrap trap(display_);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, root_, &root, &parent, &children, &count) == 0) return false;
  // The children stand bottom first: what comes after one of ours and
  // meets it covers it.
  std::vector<Area> ours;
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    if (is_ours(children[i])) {
      if (const std::optional<Area> a = seen_area(display_, children[i])) ours.push_back(*a);
      continue;
    }
    if (ours.empty()) continue;
    if (const std::optional<Area> other = seen_area(display_, children[i]))
      found = std::any_of(ours.begin(), ours.end(), [&](const Area& a) { return a.meets(*other); });
  }
  if (children != nullptr) XFree(children);
  return found;
}

void InputGuard::raise(std::uint64_t now_ms) {
  for (unsigned long w : windows_) XRaiseWindow(display_, w);
  XFlush(display_);
  last_raise_ms_ = now_ms;
}

}  // namespace lum::platform::x11

// Another client of the X server, as the desktop cases need one beside the
// saver: it tries to take the keyboard or the pointer, keeps a window that
// logs every key it is given, or maps a window over the screen and tells
// whether the saver covers it again.
//
//   x_probe grab keyboard|pointer        one grab on the root window: prints the
//                                        server's answer (GrabSuccess,
//                                        AlreadyGrabbed...); exit 0 when granted
//   x_probe hold keyboard FILE           takes the keyboard (trying for up to ten
//                                        seconds), writes "held" into FILE and
//                                        keeps it for two minutes or until killed
//   x_probe log-keys NAME FILE           a window titled NAME that appends one line
//                                        per key press to FILE ("ready" first);
//                                        ends after two minutes or when killed
//   x_probe covered TITLE MS [override]  maps a window over the whole screen (one
//                                        the window manager places, or with
//                                        "override" one it does not) and waits
//                                        up to MS milliseconds for the window
//                                        titled TITLE to stand above it again;
//                                        prints how long that took; exit 0 when
//                                        it did, 1 when not
//
// Exit 2: bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long elapsed_ms(Clock::time_point since) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

const char* grab_answer(int status) {
  switch (status) {
    case GrabSuccess: return "GrabSuccess";
    case AlreadyGrabbed: return "AlreadyGrabbed";
    case GrabInvalidTime: return "GrabInvalidTime";
    case GrabNotViewable: return "GrabNotViewable";
    case GrabFrozen: return "GrabFrozen";
  }
  return "unknown";
}

int try_grab(Display* d, std::string_view what) {
  const Window root = DefaultRootWindow(d);
  int status = 0;
  if (what == "keyboard") {
    status = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  } else if (what == "pointer") {
    status = XGrabPointer(d, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
  } else {
    std::fprintf(stderr, "x_probe: grab what? (keyboard or pointer, not %s)\n", std::string(what).c_str());
    return 2;
  }
  std::printf("%s\n", grab_answer(status));
  return status == GrabSuccess ? 0 : 1;
}

// Waits on the connection for up to two minutes, reading what comes.
void idle(Display* d) {
  const Clock::time_point start = Clock::now();
  while (elapsed_ms(start) < 120000) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    poll(&connection, 1, 200);
  }
}

int hold_keyboard(Display* d, const char* path) {
  const Clock::time_point start = Clock::now();
  int status = AlreadyGrabbed;
  while (status != GrabSuccess && elapsed_ms(start) < 10000) {
    status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status != GrabSuccess) poll(nullptr, 0, 50);
  }
  if (status != GrabSuccess) {
    std::printf("%s\n", grab_answer(status));
    return 1;
  }
  XSync(d, False);
  if (std::FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "held\n");
    std::fclose(f);
  }
  idle(d);
  return 0;
}

Window make_window(Display* d, const char* title, int x, int y, unsigned width, unsigned height, bool override) {
  XSetWindowAttributes a{};
  a.background_pixel = WhitePixel(d, DefaultScreen(d));
  a.override_redirect = override ? True : False;
  a.event_mask = KeyPressMask | FocusChangeMask | StructureNotifyMask;
  const Window w = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask, &a);
  XStoreName(d, w, title);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;
  XSetWMHints(d, w, &hints);
  return w;
}

void append_line(const char* path, const std::string& line) {
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

int log_keys(Display* d, const char* title, const char* path) {
  const Window w = make_window(d, title, 40, 40, 400, 300, false);
  XMapRaised(d, w);
  XSync(d, False);
  append_line(path, "ready " + std::to_string(w));
  const Clock::time_point start = Clock::now();
  while (elapsed_ms(start) < 120000) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == KeyPress) {
        char typed[8] = {};
        KeySym sym = 0;
        XLookupString(&e.xkey, typed, sizeof typed - 1, &sym, nullptr);
        const char* name = XKeysymToString(sym);
        append_line(path, std::string("key ") + (name != nullptr ? name : "?") +
                              (e.xkey.send_event ? " sent" : ""));
      } else if (e.type == FocusIn) {
        append_line(path, "focus");
      }
    }
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    poll(&connection, 1, 200);
  }
  return 0;
}

std::optional<Window> window_titled(Display* d, Window from, const char* title) {
  char* name = nullptr;
  if (XFetchName(d, from, &name) != 0 && name != nullptr) {
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    if (same) return from;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, from, &root, &parent, &children, &count) == 0) return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) found = window_titled(d, children[i], title);
  if (children != nullptr) XFree(children);
  return found;
}

// The child of the root that holds `w` (its frame, under a window manager).
Window top_level_of(Display* d, Window w) {
  for (;;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count) == 0) return w;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

// Where the two stand among the root's children, bottom first.
bool stands_above(Display* d, Window upper, Window lower) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return false;
  int upper_at = -1, lower_at = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == upper) upper_at = int(i);
    if (children[i] == lower) lower_at = int(i);
  }
  if (children != nullptr) XFree(children);
  return upper_at >= 0 && lower_at >= 0 && upper_at > lower_at;
}

bool viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

int covered(Display* d, const char* title, long limit_ms, bool override) {
  const std::optional<Window> saver = window_titled(d, DefaultRootWindow(d), title);
  if (!saver) {
    std::printf("no window titled \"%s\"\n", title);
    return 2;
  }
  const Screen* s = DefaultScreenOfDisplay(d);
  const Window w = make_window(d, "x_probe over the saver", 0, 0, unsigned(s->width), unsigned(s->height), override);
  XMapRaised(d, w);
  XSync(d, False);
  const Clock::time_point start = Clock::now();
  bool shown = false;  // the probe's window was on top, viewable, at least once
  while (elapsed_ms(start) <= limit_ms) {
    const Window upper = top_level_of(d, *saver);
    const Window lower = top_level_of(d, w);
    const bool probe_seen = viewable(d, w);
    shown = shown || (probe_seen && stands_above(d, lower, upper));
    if (probe_seen && stands_above(d, upper, lower)) {
      std::printf("covered again after %ld ms%s\n", elapsed_ms(start), shown ? "" : " (it never stood above)");
      return 0;
    }
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    poll(&connection, 1, 20);
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
    }
  }
  std::printf("the saver still stands below after %ld ms (%s)\n", limit_ms,
              viewable(d, w) ? "the probe's window is viewable" : "the probe's window is not viewable");
  return 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: x_probe grab keyboard|pointer\n"
               "       x_probe hold keyboard FILE\n"
               "       x_probe log-keys NAME FILE\n"
               "       x_probe covered TITLE MS [override]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "x_probe: cannot open the display\n");
    return 2;
  }
  int code = 2;
  if (args[0] == "grab" && args.size() == 2) {
    code = try_grab(d, args[1]);
  } else if (args[0] == "hold" && args.size() == 3 && args[1] == "keyboard") {
    code = hold_keyboard(d, argv[3]);
  } else if (args[0] == "log-keys" && args.size() == 3) {
    code = log_keys(d, argv[2], argv[3]);
  } else if (args[0] == "covered" && (args.size() == 3 || (args.size() == 4 && args[3] == "override"))) {
    char* end = nullptr;
    const long limit = std::strtol(argv[3], &end, 10);
    code = end != argv[3] && *end == '\0' && limit > 0 ? covered(d, argv[2], limit, args.size() == 4) : usage();
  } else {
    code = usage();
  }
  std::fflush(stdout);
  XCloseDisplay(d);
  return code;
}

/*
 * Opens the window to draw in, hands screen areas to the presenter and sleeps in poll until the
 * deadline, a resize or a stop. Stop signals, X errors about a vanished window and its
 * DestroyNotify all set one process-wide flag, which the wait loop tests after emptying the X
 * queue. The backend keeps a reference to the X11Target, which therefore has to outlive it.
 */
#include "platform/x11/x11_window_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <climits>


namespace lum::platform::x11 {

namespace {

int stop_pipe[2] = {-1, -1};
volatile std::sig_atomic_t stop_seen = 0;
volatile std::sig_atomic_t stop_signal = 0;  // the signal that asked the run to end, 0 for none

extern "C" void on_stop_signal(int signal_number) {
  stop_seen = 1;
  stop_signal = signal_number;
  // The flag is set before the byte goes out. A signal landing between the wait loop's test of the
  // flag and its poll leaves the pipe readable, so poll returns at once instead of sleeping
  // through it.
  if (stop_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(stop_pipe[1], &byte, 1);
  }
}

// A window that goes away under the hack (xscreensaver closing it) ends
// the run instead of the process.
extern "C" int on_target_window_error(Display*, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable) stop_seen = 1;
  return 0;
}

}  // namespace

void catch_stop_signals() {
  if (stop_pipe[0] < 0 && pipe(stop_pipe) == 0) {
    // Non-blocking, so that a write to a full pipe fails instead of hanging the handler. The byte
    // is never read back: the pipe stays readable, as the flag stays set.
    for (int fd : stop_pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

bool stop_signal_seen() { return stop_seen != 0; }

void end_by_stop_signal() {
  const int signal_number = stop_signal;
  if (signal_number == 0) return;
  // As a program that never caught it: the parent (xscreensaver) sees the
  // process ended by the signal it sent.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// ---- The window ----

std::unique_ptr<X11Target> X11Target::open(const WindowChoice& choice, std::string& error) {
  std::unique_ptr<X11Target> t(new X11Target());
  t->x_ = XConnection::open();
  if (!t->x_) {
    error = std::string("cannot open the X display ") + XDisplayName(nullptr);
    return nullptr;
  }
  t->display_ = t->x_->display();
  const int screen = DefaultScreen(t->display_);
  switch (choice.kind) {
    case WindowChoice::Kind::WindowId:
      t->window_ = choice.window_id;
      break;
    case WindowChoice::Kind::Root:
      t->window_ = RootWindow(t->display_, screen);
      break;
    case WindowChoice::Kind::OwnWindow: {
      t->window_ = XCreateSimpleWindow(t->display_, RootWindow(t->display_, screen), 0, 0, 800, 600, 0,
                                       BlackPixel(t->display_, screen), BlackPixel(t->display_, screen));
      t->own_window_ = true;
      XStoreName(t->display_, t->window_, "Lumaterra");
      XMapWindow(t->display_, t->window_);
      break;
    }
  }
  XWindowAttributes a{};
  // A window id that names no window makes the request fail; the error
  // handler must not end the process, so it is caught here.
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Status ok = XGetWindowAttributes(t->display_, t->window_, &a);
  // Errors of earlier requests arrive during this round trip and so still meet the handler that
  // ignores them.
  XSync(t->display_, False);
  XSetErrorHandler(previous);
  if (ok == 0) {
    error = "no such window: " + std::to_string(t->window_);
    return nullptr;
  }
  if (!X11Presenter::can_show(t->display_, t->window_)) {
    error = "the window's pixels are not 32-bit true colour";
    return nullptr;
  }
  XSetErrorHandler(on_target_window_error);
  XSelectInput(t->display_, t->window_, StructureNotifyMask | ExposureMask);
  XFlush(t->display_);
  return t;
}

X11Target::~X11Target() {
  // The body runs before x_ is destroyed, so the connection is still open here. When opening it
  // failed, own_window_ is still false and the null display_ goes unused.
  if (own_window_) XDestroyWindow(display_, window_);
}

bool X11Target::size(int& width, int& height) const {
  XWindowAttributes a{};
  if (XGetWindowAttributes(display_, window_, &a) == 0) return false;
  width = a.width;
  height = a.height;
  return true;
}

// ---- The backend ----

X11WindowBackend::X11WindowBackend(X11Target& target, int width, int height, int scale, int depth)
    : target_(target), width_(std::max(width, 1)), height_(std::max(height, 1)), scale_(std::max(scale, 1)),
      depth_(depth) {
  std::string error;  // the window's kind was checked when it was opened
  presenter_ = X11Presenter::open(target_.display(), target_.window(), width_, scale_, error);
}

X11WindowBackend::~X11WindowBackend() {
  // Reset by hand so that the requests freeing its X resources are made before the flush; as a
  // member it would go only after this body.
  presenter_.reset();
  XFlush(target_.display());
}

ScreenFormat X11WindowBackend::screen_format() {
  // A partial logical pixel is dropped: 1367 physical pixels at scale 2 give 683.
  return ScreenFormat{std::max(width_ / scale_, 1), std::max(height_ / scale_, 1), depth_};
}

void X11WindowBackend::present(const ScreenImage& screen, std::span<const RECT> changed) {
  const bool all = exposed_;
  exposed_ = false;
  if (!presenter_) return;
  const RECT whole{0, 0, screen.width, screen.height};
  presenter_->show(screen, all ? std::span<const RECT>(&whole, 1) : changed);
}

void X11WindowBackend::take_x_events() {
  Display* d = target_.display();
  while (XPending(d) > 0) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == ConfigureNotify && e.xconfigure.window == target_.window()) {
      // A mere move keeps the size and is ignored.
      if (e.xconfigure.width != width_ || e.xconfigure.height != height_) resized_ = true;
    } else if (e.type == Expose && e.xexpose.count == 0) {
      exposed_ = true;
    } else if (e.type == DestroyNotify && e.xdestroywindow.window == target_.window()) {
      stop_seen = 1;  // nowhere left to draw
    }
  }
}

bool X11WindowBackend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  for (;;) {
    // Emptied before each poll, because events Xlib has already read into its own queue no longer
    // make the descriptor readable.
    take_x_events();
    // The empty list is enough, since exposed_ makes present draw everything. With no screen shown
    // yet, the mark waits for the first present.
    if (exposed_ && !shown_screen().empty()) present(shown_screen(), {});
    if (resized_ || stop_signal_seen()) return false;
    const std::uint64_t now = read_tick_ms();
    if (deadline_ms && *deadline_ms <= now) return true;
    pollfd fds[2] = {{ConnectionNumber(target_.display()), POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
    // With the deadline at 5000 and now at 4200, poll sleeps at most 800 ms; the test above keeps
    // the unsigned difference from wrapping.
    const int timeout = deadline_ms ? int(std::min<std::uint64_t>(*deadline_ms - now, INT_MAX)) : -1;
    const int n = poll(fds, stop_pipe[0] >= 0 ? 2 : 1, timeout);
    if (n == 0) return true;  // the deadline
  }
}

}  // namespace lum::platform::x11

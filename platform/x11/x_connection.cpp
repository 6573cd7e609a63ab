#include "platform/x11/x_connection.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>

#include "platform/backend/display_loss.h"

namespace lum::platform::x11 {

namespace {

const char* display_label = "the X display";
// Per process, as Xlib's handler is.
bool going_on_after_loss = false;

extern "C" int end_program(Display* display) {
  char named[256];
  std::snprintf(named, sizeof named, "%s %s", display_label, DisplayString(display));
  end_for_lost_display(named);
}

// The connection's own mark is set by its exit handler, which Xlib calls
// right after this one.
extern "C" int go_on(Display*) { return 0; }

// Where Xlib would call exit once the I/O error handler returned.
extern "C" void mark_lost(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

void use_handler(XIOErrorHandler handler) {
  XSetIOErrorHandler(handler);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

void end_on_broken_connection(const char* label) {
  if (label != nullptr) display_label = label;
  going_on_after_loss = false;
  use_handler(end_program);
}

void go_on_after_broken_connection() {
  going_on_after_loss = true;
  use_handler(go_on);
}

struct XConnection::Link {
  explicit Link(Display* d) : display(d) {}
  ~Link() { XCloseDisplay(display); }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  Display* display;
  bool lost = false;
};

XConnection::XConnection(Display* display) : link_(std::make_unique<Link>(display)) {
  if (going_on_after_loss) XSetIOErrorExitHandler(display, mark_lost, &link_->lost);
}

XConnection::~XConnection() = default;
XConnection::XConnection(XConnection&&) noexcept = default;
XConnection& XConnection::operator=(XConnection&&) noexcept = default;

std::optional<XConnection> XConnection::open() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  return XConnection(display);
}

Display* XConnection::display() const { return link_->display; }

bool XConnection::lost() const { return link_->lost; }

}  // namespace lum::platform::x11

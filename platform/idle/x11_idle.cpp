// The X server's own idle clock, through the MIT-SCREEN-SAVER extension:
// the time since the last input any client of the server saw, which
// `xdg-screensaver reset` and video players reset as well. The wait asks it
// once, sleeps for what is left of the delay and asks again, so a quiet
// session costs one wakeup a delay; it watches the connection meanwhile, so
// the end of the X server (or xkill) ends the wait at once.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/idle/idle_source.h"
#include "platform/x11/x_connection.h"

namespace lum::idle {

namespace {

using platform::x11::XConnection;

class X11IdleSource final : public IdleSource {
 public:
  explicit X11IdleSource(std::shared_ptr<const XConnection> x) : x_(std::move(x)), display_(x_->display()) {}

  std::string description() const override {
    return std::string("X11 MIT-SCREEN-SAVER on ") + DisplayString(display_);
  }

  IdleWait wait_for_idle(std::chrono::milliseconds delay) override {
    for (;;) {
      const std::optional<std::chrono::milliseconds> idle = idle_time();
      if (!idle) return IdleWait::Ended;
      if (*idle >= delay) return IdleWait::Idle;
      // A few milliseconds more, so that the next look finds the delay
      // reached instead of a millisecond short.
      const auto left = delay - *idle + std::chrono::milliseconds(5);
      if (connection_spoke(left) && !drain_events()) return IdleWait::Ended;
    }
  }

 private:
  std::optional<std::chrono::milliseconds> idle_time() {
    XScreenSaverInfo info{};
    const Status ok = XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), &info);
    if (x_->lost() || ok == 0) return std::nullopt;
    return std::chrono::milliseconds(info.idle);
  }

  // Sleeps for `left` or until the server sends something (or closes the
  // connection): true then. An interrupted sleep asks the clock again.
  bool connection_spoke(std::chrono::milliseconds left) {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    // A delay longer than poll can count is slept in parts.
    const auto limit = std::chrono::milliseconds(24 * 3600 * 1000);
    return poll(&connection, 1, static_cast<int>(std::min(left, limit).count())) > 0;
  }

  // What came on the connection (a MappingNotify, which every client gets)
  // is read and dropped; the end of the connection is false.
  bool drain_events() {
    if (XPending(display_) < 0 || x_->lost()) return false;
    while (!x_->lost() && XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
    return !x_->lost();
  }

  std::shared_ptr<const XConnection> x_;
  Display* display_;
};

}  // namespace

std::shared_ptr<XConnection> open_x_session(std::string& why) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    why = "no X display (DISPLAY is not set)";
    return nullptr;
  }
  std::optional<XConnection> x = XConnection::open();
  if (!x) {
    why = std::string("the X display ") + name + " cannot be opened";
    return nullptr;
  }
  return std::make_shared<XConnection>(std::move(*x));
}

std::unique_ptr<IdleSource> open_x11_idle_source(std::shared_ptr<const XConnection> x, std::string& why) {
  int event_base = 0;
  int error_base = 0;
  if (XScreenSaverQueryExtension(x->display(), &event_base, &error_base) == 0) {
    why = std::string("the X display ") + DisplayString(x->display()) + " has no MIT-SCREEN-SAVER extension";
    return nullptr;
  }
  return std::make_unique<X11IdleSource>(std::move(x));
}

}  // namespace lum::idle

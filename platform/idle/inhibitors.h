// Applications' requests that the saver not start (a video playing), as
// they make them on X, and on Wayland where they do not use the
// compositor's idle inhibitors: Inhibit and UnInhibit of
// org.freedesktop.ScreenSaver on the session bus, the calls of Firefox,
// Chromium, mpv and VLC.
//
// Where nobody owns that name, the watcher serves it itself, on
// /org/freedesktop/ScreenSaver and /ScreenSaver, as the light desktops'
// savers do: Inhibit(application, reason) gives a cookie, UnInhibit(cookie)
// ends it, and a caller's inhibitors end when it leaves the bus.
//
// Where the desktop owns it, its service keeps the inhibitors and its
// protocol has no call that tells them to anyone else. The bus itself can
// tell: the watcher becomes a monitor of the calls to that service (the
// bus's BecomeMonitor, open to the session's own user), and keeps the
// cookies its Inhibit calls are answered with until UnInhibit or their
// caller's leaving, as the service itself does. It sees those made from
// its own start on. GNOME's service hands them on to its session manager,
// whose IsInhibited answers for them (and for GNOME's own inhibitors of
// idle): where that runs it is asked as well.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lum::idle {

class Inhibitors {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~Inhibitors() = default;
  // One line for --verbose: how they are learnt.
  virtual std::string description() const = 0;
  // True while an application asks that the saver not start.
  virtual bool held() = 0;
  // When the last inhibitor ended, as far as the watcher can tell; the
  // delay counts again from then, so that the end of a video does not
  // bring the saver at once.
  virtual std::optional<Clock::time_point> released_at() const = 0;
};

// Calls `changed` (from a thread of its own) when an inhibitor begins or
// ends, where it can tell. None, with `why`, when there is no session bus.
std::unique_ptr<Inhibitors> open_inhibitors(std::function<void()> changed, std::string& why);

}  // namespace lum::idle

// Where `lumsave --idle` learns that the session has been idle: the
// session's own idle clock (the X server's, the Wayland compositor's, GNOME
// Shell's), never the input devices, so that whatever the session counts
// as activity (a video player's reset, an idle inhibitor) counts here too.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace lum::platform::x11 {
class XConnection;
}

namespace lum::idle {

enum class IdleWait {
  Idle,   // the session has been idle for the whole delay
  Ended,  // the session (its display or bus) has gone: the watcher ends
};

class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // One line for --verbose: which source this is ("X11 MIT-SCREEN-SAVER").
  virtual std::string description() const = 0;
  // Blocks until the session has had no input for `delay` (counted by the
  // session, inhibitors honoured where the source honours them), or until
  // the session ends. Called again after each run of the saver: the idle
  // time then counts from the input that ended it.
  virtual IdleWait wait_for_idle(std::chrono::milliseconds delay) = 0;
};

// Each returns nullptr when its session or protocol is not there; `why`
// then says in a few words what was missing, for the one line shown when no
// source at all is available.
std::unique_ptr<IdleSource> open_x11_idle_source(std::shared_ptr<const platform::x11::XConnection> x,
                                                 std::string& why);      // MIT-SCREEN-SAVER on the connection
std::unique_ptr<IdleSource> open_wayland_idle_source(std::string& why);  // ext-idle-notify-v1, else org_kde_kwin_idle
std::unique_ptr<IdleSource> open_gnome_idle_source(std::string& why);    // org.gnome.Mutter.IdleMonitor

// The X display DISPLAY names, on one connection for all the watcher asks
// of its server; none, with `why`, when DISPLAY is unset or the server does
// not answer. How its loss is met is the program's choice (x_connection.h).
std::shared_ptr<platform::x11::XConnection> open_x_session(std::string& why);

}  // namespace lum::idle

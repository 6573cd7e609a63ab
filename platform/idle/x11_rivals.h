// Who else may own the X display as its screen saver or locker: xscreensaver
// (it marks the root window with _SCREENSAVER_VERSION), another
// `lumsave --idle` (which holds the selection _LUMATERRA_LUMSAVE_IDLE_S<n>
// through x11::DisplayClaim), and a locker that holds the keyboard (a
// saver cannot be shown over a grab another client holds). The watcher
// gives way to each.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct _XDisplay;  // Xlib's Display

namespace lum::platform::x11 {
class XConnection;
}

namespace lum::idle {

class X11Rivals {
 public:
  // Claims the display for this watcher on the watcher's connection (the
  // idle source's), which holds the claim while the watcher lives.
  explicit X11Rivals(std::shared_ptr<const platform::x11::XConnection> x);
  ~X11Rivals();
  X11Rivals(const X11Rivals&) = delete;
  X11Rivals& operator=(const X11Rivals&) = delete;

  // At the start: another watcher's claim, or xscreensaver, in one line.
  std::optional<std::string> owner_at_start();
  // When the saver should start: xscreensaver started meanwhile, or
  // another client holds the keyboard.
  std::optional<std::string> owner_at_saver_start();

 private:
  std::optional<std::string> xscreensaver_running();
  std::shared_ptr<const platform::x11::XConnection> x_;
  _XDisplay* display_;
  bool another_watcher_;
};

}  // namespace lum::idle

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

namespace lum::idle {

class X11Rivals {
 public:
  // Claims the display for this watcher on a connection of its own, which
  // holds the claim while the watcher lives. None, with `why`, when the
  // display cannot be opened.
  static std::unique_ptr<X11Rivals> open(std::string& why);
  X11Rivals(_XDisplay* display, bool another_watcher);  // takes the connection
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
  _XDisplay* display_;
  bool another_watcher_;
};

}  // namespace lum::idle

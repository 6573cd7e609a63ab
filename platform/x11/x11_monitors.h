// The monitors of an X screen, from the RandR extension: its 1.5 monitors
// where the server has them (what `xrandr --listmonitors` shows, which a
// user may also lay out by hand with --setmonitor), else its CRTCs that
// show a picture. Outputs that mirror each other (the same rectangle) are
// one monitor; the primary comes first. And the server's word that they
// changed, which comes as RandR events on the root window.
#pragma once

#include <optional>
#include <vector>

struct _XDisplay;  // Xlib's Display
union _XEvent;     // Xlib's XEvent

namespace lum::platform::x11 {

struct MonitorArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const MonitorArea&) const = default;
};

// The monitors of `display`'s default screen, in root window coordinates;
// empty when the server has no RandR (the screen is then one monitor).
std::vector<MonitorArea> read_monitors(_XDisplay* display);

// The size of `display`'s default screen (its root window) in pixels.
MonitorArea screen_area(_XDisplay* display);

// Asks the server for RandR's events about the default screen's layout on
// `display`, and tells them apart from the others.
class MonitorWatch {
 public:
  // Nothing is asked of a server without RandR (watching() is then false).
  explicit MonitorWatch(_XDisplay* display);
  bool watching() const { return event_base_.has_value(); }
  // True when `event` tells that the screen's outputs, CRTCs or monitors
  // may have changed (Xlib's idea of the screen's size is brought up to
  // date with it).
  bool is_layout_change(_XEvent& event) const;

 private:
  std::optional<int> event_base_;
  unsigned long root_ = 0;  // the root window
};

}  // namespace lum::platform::x11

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

// What of RandR the server of a connection speaks, asked once for all the
// connection reads and hears of it.
struct RandR {
  static RandR of(_XDisplay* display);  // none of it for a null display
  std::optional<int> event_base;        // none: no RandR at all
  int major = 0;
  int minor = 0;
  bool has_crtcs() const { return at_least(1, 2); }
  bool has_monitors() const { return at_least(1, 5); }

 private:
  bool at_least(int want_major, int want_minor) const;
};

// The monitors of `display`'s default screen, in root window coordinates;
// empty when the server has no RandR (the screen is then one monitor).
// Without `randr`, it is asked of the server first.
std::vector<MonitorArea> read_monitors(_XDisplay* display, const RandR& randr);
std::vector<MonitorArea> read_monitors(_XDisplay* display);

// The size of `display`'s default screen (its root window) in pixels.
MonitorArea screen_area(_XDisplay* display);

// Asks the server for RandR's events about the default screen's layout on
// `display`, tells them apart from the others, and reads the monitors
// anew, RandR's version asked once for all of it.
class MonitorWatch {
 public:
  // Nothing is asked of a server without RandR 1.2 (watching() is then
  // false).
  explicit MonitorWatch(_XDisplay* display);
  bool watching() const { return root_ != 0; }
  std::vector<MonitorArea> monitors() const;  // read_monitors's
  // True when `event` tells that the screen's outputs, CRTCs or monitors
  // may have changed (Xlib's idea of the screen's size is brought up to
  // date with it).
  bool is_layout_change(_XEvent& event) const;

 private:
  _XDisplay* display_;
  RandR randr_;
  unsigned long root_ = 0;  // the root window, once watched
};

}  // namespace lum::platform::x11

// Which idle source `lumsave --idle` uses, for the kind of session it is in.
#pragma once

#include <memory>
#include <string>

#include "platform/idle/idle_source.h"

namespace lum::idle {

struct SourceChoice {
  std::unique_ptr<IdleSource> source;
  // The connection the source watches when it is the X server's, for the
  // watcher's guard of the X display to share; none elsewhere.
  std::shared_ptr<platform::x11::XConnection> x_connection;
  // The source honours applications' inhibitors on the session bus itself
  // (GNOME's session manager, which GNOME Shell's org.freedesktop.ScreenSaver
  // hands them to); elsewhere the watcher learns them (inhibitors.h).
  bool honours_bus_inhibitors = false;
  std::string missing;    // without a source: what each kind lacked, in one line
};

// A Wayland session (WAYLAND_DISPLAY set): the compositor's idle protocol,
// else GNOME Shell's idle monitor. A compositor's protocol honours only the
// Wayland idle inhibitors (mpv's, Firefox's): what VLC or Chromium ask of
// org.freedesktop.ScreenSaver reaches KWin's or sway's idle clock never. Otherwise X's MIT-SCREEN-SAVER. GNOME on
// X is served by X as well: its session counts the same input, and the
// inhibitors apps set there reach the watcher through the session bus.
SourceChoice choose_idle_source();

}  // namespace lum::idle

// Which idle source `lumsave --idle` uses, for the kind of session it is in.
#pragma once

#include <memory>
#include <string>

#include "platform/idle/idle_source.h"

namespace lum::idle {

struct SourceChoice {
  std::unique_ptr<IdleSource> source;
  bool on_x = false;      // the source is the X server's (the watcher then guards the X display)
  std::string missing;    // without a source: what each kind lacked, in one line
};

// A Wayland session (WAYLAND_DISPLAY set): the compositor's idle protocol,
// else GNOME Shell's idle monitor. Otherwise X's MIT-SCREEN-SAVER. GNOME on
// X is served by X as well: its session counts the same input, and the
// inhibitors apps set there reach the watcher through the session bus.
SourceChoice choose_idle_source();

}  // namespace lum::idle

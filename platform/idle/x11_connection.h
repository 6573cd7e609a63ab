// The watcher's connections to the X server. Xlib calls exit when a
// connection breaks; the watcher instead learns that its session ended and
// ends as it would at any other end of the session.
#pragma once

struct _XDisplay;  // Xlib's Display

namespace lum::idle {

// XOpenDisplay(nullptr) whose loss sets x_connection_lost() instead of
// ending the process; null when the display cannot be opened.
_XDisplay* open_x_connection();

// True once a connection of the watcher's to the X server broke (the server
// ended, or xkill). Xlib then answers nothing more on it, and closing it
// only frees it.
bool x_connection_lost();

}  // namespace lum::idle

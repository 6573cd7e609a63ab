// Waiting on the X server's connection itself: SDL's own wait reads it
// before and after sleeping, and looks at it at every call, where the
// platform has just taken everything there was.
#pragma once

struct _XDisplay;  // Xlib's Display

namespace lum::platform::sdl {

// True when SDL or Xlib holds something already read: a look that reads
// nothing.
bool held_already(_XDisplay* x);

// True when nothing can be waiting: SDL holds no event, Xlib has none read
// and the server has sent nothing since. Looking costs no read of the
// connection. Without X (null) every look may find something: false.
bool connection_quiet(_XDisplay* x);

// Sleeps until the server sends something or `wait_ms` (-1: no end) has
// passed, at once when SDL or Xlib holds something already, without reading
// the connection first. What the program sent is
// out already: the presenter and SDL flush after their requests. True when
// something may be waiting (a signal's wakeup counts, as a look costs
// little).
bool sleep_on_connection(_XDisplay* x, int wait_ms);

}  // namespace lum::platform::sdl

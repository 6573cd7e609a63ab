// On Wayland the loss of the compositor shows as a fatal error of the
// connection, which the client library records when a read or a write
// finds the socket closed; SDL then queues SDL_QUIT, which a program could
// not tell from a request to end.
#pragma once

#include <string>

struct wl_display;

namespace lum::platform::wayland {

// True once the connection has met a fatal error: nothing more can be
// sent or received on it.
bool connection_broken(wl_display* display);

// The compositor's display as the environment names it (WAYLAND_DISPLAY,
// else the client library's own default), for messages.
std::string display_name();

// The compositor's socket that name leads to: itself when it is a path,
// else the name in XDG_RUNTIME_DIR (empty without one).
std::string socket_path();

// Ends the program in one line, as for a lost X display, naming the
// compositor's display.
[[noreturn]] void end_for_lost_compositor();

}  // namespace lum::platform::wayland

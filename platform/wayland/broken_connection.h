// On Wayland the loss of the compositor shows as a fatal error of the
// connection, which the client library records when a read or a write
// finds the socket closed; SDL then queues SDL_QUIT, which a program could
// not tell from a request to end.
#pragma once

struct wl_display;

namespace lum::platform::wayland {

// True once the connection has met a fatal error: nothing more can be
// sent or received on it.
bool connection_broken(wl_display* display);

}  // namespace lum::platform::wayland

/*
 * Turns a broken X connection into a flag: one handler records the loss, the other returns where
 * Xlib would exit.
 */
#include "platform/idle/x11_connection.h"

#include <X11/Xlib.h>

#include <atomic>

namespace lum::idle {

namespace {

// Per process, as Xlib's handler is.
std::atomic<bool> connection_lost{false};

extern "C" int note_lost_connection(Display*) {
  connection_lost = true;
  return 0;
}

extern "C" void return_from_lost_connection(Display*, void*) {}

}  // namespace

Display* open_x_connection() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  XSetIOErrorHandler(note_lost_connection);
  // Set per display, unlike the handler above, so each new connection needs it.
  XSetIOErrorExitHandler(display, return_from_lost_connection, nullptr);
  return display;
}

bool x_connection_lost() { return connection_lost; }

}  // namespace lum::idle

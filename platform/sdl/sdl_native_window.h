// What stands behind an SDL window on the desktop's own system. The
// systems' headers stay out of this one: Xlib's macros would collide with
// the platform's names.
#pragma once

#include <SDL.h>

struct _XDisplay;  // Xlib's Display
struct wl_display;
struct wl_surface;

namespace lum::platform::sdl {

struct NativeWindow {
  enum class Kind { Unknown, X11, Wayland };
  Kind kind = Kind::Unknown;
  _XDisplay* x_display = nullptr;
  unsigned long x_window = 0;
  wl_display* wl_connection = nullptr;
  wl_surface* wl_window = nullptr;
};

// Unknown (and nothing else) when SDL runs on neither X nor Wayland or
// cannot tell.
NativeWindow native_window_of(SDL_Window* window);

}  // namespace lum::platform::sdl

/*
 * Asks SDL which window system stands behind a window and copies out its raw handles, which still
 * belong to SDL.
 */
#include "platform/sdl/sdl_native_window.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

NativeWindow native_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  NativeWindow n;
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return n;
  // A null display leaves the kind Unknown.
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    n.kind = NativeWindow::Kind::X11;
    n.x_display = info.info.x11.display;
    n.x_window = info.info.x11.window;
  } else if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display != nullptr) {
    n.kind = NativeWindow::Kind::Wayland;
    n.wl_connection = info.info.wl.display;
    n.wl_window = info.info.wl.surface;
  }
  return n;
}

}  // namespace lum::platform::sdl

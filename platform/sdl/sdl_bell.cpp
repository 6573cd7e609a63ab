// The system's beep: the X server's bell. Wayland has none, so there the
// beep is silent.
#include "platform/sdl/sdl_backend.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <X11/Xlib.h>

namespace lum::platform::sdl {

void SdlBackend::beep() {
  if (x_connection_ == nullptr) return;
  XBell(x_connection_, 0);
  XFlush(x_connection_);
}

}  // namespace lum::platform::sdl

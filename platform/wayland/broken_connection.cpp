/*
 * Tells whether the Wayland connection has failed and works out, from the environment, the names
 * used for the socket and the closing message.
 */
#include "platform/wayland/broken_connection.h"

#include <wayland-client.h>

#include <cstdlib>

#include "platform/backend/display_loss.h"

namespace lum::platform::wayland {

// A null display counts as not broken.
bool connection_broken(wl_display* display) { return display != nullptr && wl_display_get_error(display) != 0; }

std::string display_name() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && name[0] != '\0' ? name : "wayland-0";
}

// With XDG_RUNTIME_DIR=/run/user/1000 and WAYLAND_DISPLAY unset or empty, the result is
// /run/user/1000/wayland-0.
std::string socket_path() {
  const std::string name = display_name();
  if (name[0] == '/') return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/" + name : std::string();
}

void end_for_lost_compositor() { end_for_lost_display(("the Wayland display " + display_name()).c_str()); }

}  // namespace lum::platform::wayland

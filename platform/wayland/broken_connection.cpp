#include "platform/wayland/broken_connection.h"

#include <wayland-client.h>

namespace lum::platform::wayland {

bool connection_broken(wl_display* display) { return display != nullptr && wl_display_get_error(display) != 0; }

}  // namespace lum::platform::wayland

// Which display the saver claims as the one copy there: the X server's
// own selection when SDL runs on X, the Wayland compositor's socket (for
// the platform's lock file) when on Wayland.
#include <string>
#include <string_view>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_video.h"

namespace lum::platform::sdl {

namespace {

// Where SDL's Wayland connection went: WAYLAND_DISPLAY, a path or a name
// in XDG_RUNTIME_DIR.
std::string wayland_socket_path() {
  const std::string name = wayland_display_name();
  if (name[0] == '/') return name;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' ? std::string(runtime) + "/" + name : std::string();
}

}  // namespace

InstanceClaim SdlBackend::claim_display(std::string_view program) {
  InstanceClaim claim;
  if (x_connection_ != nullptr) {
    auto found = claims_.find(program);
    if (found == claims_.end())
      found = claims_.emplace(std::string(program), std::make_unique<x11::DisplayClaim>(x_connection_, program)).first;
    claim.another_copy = found->second->another_copy_runs();
  } else if (video_driver_is("wayland")) {
    claim.wayland_socket = wayland_socket_path();
  }
  return claim;
}

}  // namespace lum::platform::sdl

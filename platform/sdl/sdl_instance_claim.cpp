// Which display the saver claims as the one copy there: the X server's
// own selection when SDL runs on X, the Wayland compositor's socket (for
// the platform's lock file) when on Wayland.
#include <string>
#include <string_view>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_video.h"
#include "platform/wayland/broken_connection.h"

namespace lum::platform::sdl {

InstanceClaim SdlBackend::claim_display(std::string_view program) {
  InstanceClaim claim;
  if (x_connection_ != nullptr) {
    auto found = claims_.find(program);
    if (found == claims_.end())
      found = claims_.emplace(std::string(program), std::make_unique<x11::DisplayClaim>(x_connection_, program)).first;
    claim.another_copy = found->second->another_copy_runs();
  } else if (video_driver_is("wayland")) {
    claim.wayland_socket = wayland::socket_path();
  }
  return claim;
}

}  // namespace lum::platform::sdl

#include "platform/idle/idle_source.h"

namespace lum::idle {

std::unique_ptr<IdleSource> open_wayland_idle_source(std::string& why) {
  why = "no Wayland idle protocol";
  return nullptr;
}

}  // namespace lum::idle

#include "platform/idle/idle_source.h"

namespace lum::idle {

std::unique_ptr<IdleSource> open_x11_idle_source(std::string& why) {
  why = "no X idle time";
  return nullptr;
}

}  // namespace lum::idle

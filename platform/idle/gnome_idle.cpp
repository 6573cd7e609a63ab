#include "platform/idle/idle_source.h"

namespace lum::idle {

std::unique_ptr<IdleSource> open_gnome_idle_source(std::string& why) {
  why = "no GNOME idle monitor";
  return nullptr;
}

}  // namespace lum::idle

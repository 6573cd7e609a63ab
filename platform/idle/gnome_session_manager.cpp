#include "platform/idle/gnome_session_manager.h"

#include <cstdint>

namespace lum::idle {

bool session_inhibits_idle(const SessionBus& bus) {
  // The session manager's flag for inhibitors of idle.
  constexpr std::uint32_t kInhibitIdle = 8;
  const BusMessage reply = bus.call(kSessionManager, "IsInhibited", "u", kInhibitIdle);
  int yes = 0;
  return reply && sd_bus_message_read(reply.get(), "b", &yes) >= 0 && yes != 0;
}

}  // namespace lum::idle

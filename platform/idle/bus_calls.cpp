#include "platform/idle/bus_calls.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

namespace lum::idle::bus {

Slot on_signal(sd_bus* bus, const Object& object, const char* member, sd_bus_message_handler_t handler,
               void* data) {
  // Matched by path and interface, not by sender: on the message bus a
  // signal's sender is the unique name, never the well-known one.
  sd_bus_slot* slot = nullptr;
  if (sd_bus_match_signal(bus, &slot, nullptr, object.path, object.interface, member, handler, data) < 0) {
    return nullptr;
  }
  return Slot(slot);
}

Slot on_owner_change(sd_bus* bus, const char* service, sd_bus_message_handler_t handler, void* data) {
  const std::string rule =
      "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
      "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" +
      std::string(service) + "'";
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_match(bus, &slot, rule.c_str(), handler, data) < 0) return nullptr;
  return Slot(slot);
}

bool process_or_wait(sd_bus* bus) {
  const int processed = sd_bus_process(bus, nullptr);
  if (processed < 0 || sd_bus_is_open(bus) <= 0) return false;
  if (processed > 0) return true;
  const int waited = sd_bus_wait(bus, std::numeric_limits<std::uint64_t>::max());
  return waited >= 0 || waited == -EINTR;
}

bool session_inhibits_idle(sd_bus* bus) {
  // The session manager's flag for inhibitors of idle.
  constexpr std::uint32_t kInhibitIdle = 8;
  const Message reply = call(bus, kSessionManager, "IsInhibited", "u", kInhibitIdle);
  int yes = 0;
  return reply && sd_bus_message_read(reply.get(), "b", &yes) >= 0 && yes != 0;
}

}  // namespace lum::idle::bus

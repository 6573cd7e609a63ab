#include "platform/idle/session_bus.h"

#include <cstdlib>
#include <cstring>

namespace lum::idle {

std::optional<SessionBus> SessionBus::open(std::string& why) {
  sd_bus* bus = nullptr;
  const int r = sd_bus_open_user(&bus);
  if (r < 0) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    why = address != nullptr && *address != '\0'
              ? std::string("no session bus at ") + address + " (" + std::strerror(-r) + ")"
              : std::string("no session bus (DBUS_SESSION_BUS_ADDRESS is not set and none answers in "
                            "XDG_RUNTIME_DIR)");
    return std::nullopt;
  }
  return SessionBus(bus);
}

bool SessionBus::has_owner(const char* name) const {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int r = sd_bus_call_method(bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", name);
  sd_bus_error_free(&error);
  const BusMessage owned_reply(reply);
  int owned = 0;
  return r >= 0 && sd_bus_message_read(reply, "b", &owned) >= 0 && owned != 0;
}

}  // namespace lum::idle

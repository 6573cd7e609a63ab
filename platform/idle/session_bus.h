// The user's session bus through sd-bus, owned: the connection, the slots
// that keep a match or an object registered, and a message, each released
// when it goes.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <optional>
#include <string>

namespace lum::idle {

struct BusDeleter {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using BusSlot = std::unique_ptr<sd_bus_slot, BusDeleter>;
using BusMessage = std::unique_ptr<sd_bus_message, BusDeleter>;

class SessionBus {
 public:
  // The bus of DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus; none,
  // with `why` in a few words, when neither answers.
  static std::optional<SessionBus> open(std::string& why);

  sd_bus* get() const { return bus_.get(); }
  // Whether a client owns `name` now.
  bool has_owner(const char* name) const;

 private:
  explicit SessionBus(sd_bus* bus) : bus_(bus) {}
  std::unique_ptr<sd_bus, BusDeleter> bus_;
};

}  // namespace lum::idle

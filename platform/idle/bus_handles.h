// The sd-bus objects the watcher holds, each released when its owner goes:
// a message (a call's reply, a request being built), and a slot, which
// keeps a match or an object on the bus for as long as it lives.
#pragma once

#include <systemd/sd-bus.h>

#include <memory>

namespace lum::idle {

struct BusUnref {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using BusSlot = std::unique_ptr<sd_bus_slot, BusUnref>;
using BusMessage = std::unique_ptr<sd_bus_message, BusUnref>;

// One object's interface on the bus.
struct BusObject {
  const char* service;
  const char* path;
  const char* interface;
};

// The bus itself, which tells who owns a name.
inline constexpr BusObject kBusDriver{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus"};

}  // namespace lum::idle

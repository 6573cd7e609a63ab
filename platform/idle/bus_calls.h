// The few sd-bus calls the GNOME idle source makes, with the library's
// objects owned: a method call that never starts a service (a session
// whose shell or session manager is not running has none to start), the
// signals it listens to, and one turn of the connection's event loop.
#pragma once

#include <systemd/sd-bus.h>

#include <chrono>
#include <memory>

namespace lum::idle::bus {

struct Unref {
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
  void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Bus = std::unique_ptr<sd_bus, Unref>;
using Message = std::unique_ptr<sd_bus_message, Unref>;
using Slot = std::unique_ptr<sd_bus_slot, Unref>;

// One object's interface on the bus.
struct Object {
  const char* service;
  const char* path;
  const char* interface;
};

// The reply, or nullptr when the call could not be made or was refused
// (the service is not on the bus, the method is unknown).
template <class... Arguments>
Message call(sd_bus* bus, const Object& object, const char* method, const char* types = nullptr,
             Arguments... arguments) {
  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus, &made, object.service, object.path, object.interface, method) < 0) {
    return nullptr;
  }
  Message request(made);
  sd_bus_message_set_auto_start(made, 0);
  if (types != nullptr && sd_bus_message_append(made, types, arguments...) < 0) return nullptr;
  sd_bus_message* reply = nullptr;
  if (sd_bus_call(bus, made, 0, nullptr, &reply) < 0) return nullptr;
  return Message(reply);
}

// Calls `handler` for each signal `member` that `object` sends.
Slot on_signal(sd_bus* bus, const Object& object, const char* member, sd_bus_message_handler_t handler,
               void* data);

// Calls `handler` when the bus name `service` gains or loses its owner.
Slot on_owner_change(sd_bus* bus, const char* service, sd_bus_message_handler_t handler, void* data);

// Handles what has come, waiting for something when nothing has; false
// once the connection is gone.
bool process_or_wait(sd_bus* bus);

// GNOME's session manager, whose inhibitors of idle (a video player's, a
// presentation's) keep a screen saver off.
inline constexpr Object kSessionManager{"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                        "org.gnome.SessionManager"};

// Whether the session manager holds an inhibitor of idle now; false when
// it is not on the bus.
bool session_inhibits_idle(sd_bus* bus);

}  // namespace lum::idle::bus

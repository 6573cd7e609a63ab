// The user's session bus through sd-bus, owned: the one connection type of
// the idle sources and the inhibitors. On it the watcher asks (calls that
// never start a service: a session whose shell or session manager is not
// running has none to start), listens (matches, each kept by its slot),
// serves (objects and a name), and turns its event loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/idle/bus_handles.h"

namespace lum::idle {

enum class NameRequest {
  Owned,    // the name is ours now
  Taken,    // another client owns it
  Refused,  // the bus refused it, or the connection is gone
};

class SessionBus {
 public:
  // The bus of DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus; none,
  // with `why` in a few words, when neither answers.
  static std::optional<SessionBus> open(std::string& why);
  // The same bus as a monitor of the messages `rules` match (the bus's
  // BecomeMonitor): it only receives, and answers nothing. None, with
  // `why`, when the bus refuses.
  static std::optional<SessionBus> open_monitor(const std::vector<std::string>& rules, std::string& why);

  sd_bus* get() const { return bus_.get(); }

  // The reply to `method` of `object`, with the arguments `types` says
  // (sd_bus_message_append's); nullptr when the call could not be made or
  // was refused (the service is not on the bus, the method is unknown).
  template <class... Arguments>
  BusMessage call(const BusObject& object, const char* method, const char* types = nullptr,
                  Arguments... arguments) const {
    BusMessage request = new_call(object, method);
    if (!request) return nullptr;
    if (types != nullptr && sd_bus_message_append(request.get(), types, arguments...) < 0) return nullptr;
    return send(request.get());
  }
  // Its owner's unique name (":1.42"); empty when none owns it.
  std::string owner_of(const char* name) const;
  bool has_owner(const char* name) const { return !owner_of(name).empty(); }

  // Calls `handler` for each signal `member` that `object` sends; nullptr
  // when the bus refuses the match.
  BusSlot on_signal(const BusObject& object, const char* member, sd_bus_message_handler_t handler,
                    void* data) const;
  // Calls `handler` for each NameOwnerChanged of `name`, or of every name
  // when it is null (name_owner_change.h reads them); nullptr when the bus
  // refuses the match.
  BusSlot on_name_owner_change(const char* name, sd_bus_message_handler_t handler, void* data) const;

  // Serves `vtable` of `interface` on `path`; nullptr when it cannot.
  BusSlot add_object(const char* path, const char* interface, const sd_bus_vtable* vtable, void* data) const;
  // Asks for `name`, not queued behind another owner.
  NameRequest request_name(const char* name) const;

  // Handles what has come, waiting for something when nothing has; false
  // once the connection is gone.
  bool process_or_wait() const;

 private:
  explicit SessionBus(sd_bus* bus) : bus_(bus) {}
  BusMessage new_call(const BusObject& object, const char* method) const;
  // The reply; nullptr, with the bus's word in `refusal` where one is
  // given, when the call fails.
  BusMessage send(sd_bus_message* request, std::string* refusal = nullptr) const;

  std::unique_ptr<sd_bus, BusUnref> bus_;
};

}  // namespace lum::idle

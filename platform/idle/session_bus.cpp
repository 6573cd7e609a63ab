/*
 * Opens plain and monitoring connections to the session bus and wraps the sd-bus calls made on
 * them, so that failure shows in the return value and replies, requests and slots come back in
 * owning handles. A call is built by new_call and sent by send, which blocks until the answer.
 * Signal and object handlers run only when the connection is processed, by process_or_wait or by a
 * thread serving it.
 */
#include "platform/idle/session_bus.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/idle/name_owner_change.h"

namespace lum::idle {

namespace {

constexpr BusObject kBusMonitoring{kBusDriver.service, kBusDriver.path, "org.freedesktop.DBus.Monitoring"};

// Takes a positive errno, so callers negate sd-bus's result.
std::string no_bus(int error) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0')
    return std::string("no session bus at ") + address + " (" + std::strerror(error) + ")";
  return "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and none answers in XDG_RUNTIME_DIR)";
}

// Where sd_bus_open_user looks.
std::string session_address() {
  // A variable set but empty counts as unset. With only XDG_RUNTIME_DIR=/run/user/1000 the result
  // is unix:path=/run/user/1000/bus; with neither it is empty, which open_monitor reports as no
  // bus.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' ? std::string("unix:path=") + runtime + "/bus" : std::string();
}

// The monitor's connection, started but not yet a monitor; its error in `r`.
sd_bus* start_monitor_connection(const std::string& address, int& r) {
  sd_bus* made = nullptr;
  r = sd_bus_new(&made);
  if (r < 0) return nullptr;
  // The address and both modes have to be set before sd_bus_start. Each step runs only if the one
  // before succeeded, so `r` keeps the first error.
  r = sd_bus_set_address(made, address.c_str());
  if (r >= 0) r = sd_bus_set_bus_client(made, 1);
  if (r >= 0) r = sd_bus_set_monitor(made, 1);
  if (r >= 0) r = sd_bus_start(made);
  // Returned even when a step failed, so the caller owns it whatever `r` says.
  return made;
}

// BecomeMonitor's rules, and its flags (none).
int append_monitor_arguments(sd_bus_message* request, const std::vector<std::string>& rules) {
  // The arguments are an array of strings, then a number; the array must be closed before the
  // number is appended.
  int r = sd_bus_message_open_container(request, 'a', "s");
  for (const std::string& rule : rules)
    if (r >= 0) r = sd_bus_message_append(request, "s", rule.c_str());
  if (r >= 0) r = sd_bus_message_close_container(request);
  if (r >= 0) r = sd_bus_message_append(request, "u", 0u);
  return r;
}

}  // namespace

std::optional<SessionBus> SessionBus::open(std::string& why) {
  sd_bus* bus = nullptr;
  const int r = sd_bus_open_user(&bus);
  if (r < 0) {
    why = no_bus(-r);
    return std::nullopt;
  }
  return SessionBus(bus);
}

std::optional<SessionBus> SessionBus::open_monitor(const std::vector<std::string>& rules, std::string& why) {
  const std::string address = session_address();
  if (address.empty()) {
    why = no_bus(ENOENT);
    return std::nullopt;
  }
  int r = 0;
  // Owned before `r` is looked at, so a connection whose set-up failed part way is still released.
  SessionBus bus(start_monitor_connection(address, r));
  if (r < 0) {
    why = no_bus(-r);
    return std::nullopt;
  }
  const BusMessage request = bus.new_call(kBusMonitoring, "BecomeMonitor");
  // A request that could not be made becomes -ENOMEM, which keeps send below from being reached
  // with null.
  r = request ? append_monitor_arguments(request.get(), rules) : -ENOMEM;
  std::string refusal = r < 0 ? std::strerror(-r) : "";
  if (r < 0 || !bus.send(request.get(), &refusal)) {
    why = "the session bus refuses to be watched (" + refusal + ")";
    return std::nullopt;
  }
  return bus;
}

BusMessage SessionBus::new_call(const BusObject& object, const char* method) const {
  sd_bus_message* made = nullptr;
  if (sd_bus_message_new_method_call(bus_.get(), &made, object.service, object.path, object.interface, method) < 0)
    return nullptr;
  BusMessage request(made);
  // Asking must not launch the service: a call to one that is not running fails instead. On
  // failure here `request` already owns the message and releases it.
  if (sd_bus_message_set_auto_start(made, 0) < 0) return nullptr;
  return request;
}

BusMessage SessionBus::send(sd_bus_message* request, std::string* refusal) const {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // A timeout of 0 selects sd-bus's default limit.
  const int r = sd_bus_call(bus_.get(), request, 0, &error, &reply);
  // Copied before the error is freed, as the text belongs to it; without a text the errno's own
  // stands in.
  if (r < 0 && refusal != nullptr) *refusal = error.message != nullptr ? error.message : std::strerror(-r);
  sd_bus_error_free(&error);
  BusMessage owned(reply);
  return r < 0 ? nullptr : std::move(owned);
}

std::string SessionBus::owner_of(const char* name) const {
  const BusMessage reply = call(kBusDriver, "GetNameOwner", "s", name);
  const char* owner = nullptr;
  // An empty result means no owner or a failed call alike. `owner` points into the reply, so it is
  // copied out before the reply goes.
  if (!reply || sd_bus_message_read(reply.get(), "s", &owner) < 0 || owner == nullptr) return "";
  return owner;
}

BusSlot SessionBus::on_signal(const BusObject& object, const char* member, sd_bus_message_handler_t handler,
                              void* data) const {
  // Matched by path and interface, not by sender: on the message bus a
  // signal's sender is the unique name, never the well-known one.
  sd_bus_slot* slot = nullptr;
  if (sd_bus_match_signal(bus_.get(), &slot, nullptr, object.path, object.interface, member, handler, data) < 0)
    return nullptr;
  return BusSlot(slot);
}

BusSlot SessionBus::on_name_owner_change(const char* name, sd_bus_message_handler_t handler, void* data) const {
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_match(bus_.get(), &slot, name_owner_change_rule(name).c_str(), handler, data) < 0) return nullptr;
  return BusSlot(slot);
}

BusSlot SessionBus::add_object(const char* path, const char* interface, const sd_bus_vtable* vtable,
                               void* data) const {
  sd_bus_slot* slot = nullptr;
  if (sd_bus_add_object_vtable(bus_.get(), &slot, path, interface, vtable, data) < 0) return nullptr;
  return BusSlot(slot);
}

NameRequest SessionBus::request_name(const char* name) const {
  // Without flags the request neither replaces an owner nor queues behind it, so a name held by
  // another client fails at once with -EEXIST.
  const int r = sd_bus_request_name(bus_.get(), name, 0);
  if (r >= 0) return NameRequest::Owned;
  return r == -EEXIST ? NameRequest::Taken : NameRequest::Refused;
}

bool SessionBus::process_or_wait() const {
  const int processed = sd_bus_process(bus_.get(), nullptr);
  if (processed < 0 || sd_bus_is_open(bus_.get()) <= 0) return false;
  // Returns before sleeping, so that the caller can look at what a handler changed; the wait below
  // has no time limit.
  if (processed > 0) return true;
  const int waited = sd_bus_wait(bus_.get(), std::numeric_limits<std::uint64_t>::max());
  // A wait cut short by a signal counts as a turn, not as the bus's end.
  return waited >= 0 || waited == -EINTR;
}

}  // namespace lum::idle

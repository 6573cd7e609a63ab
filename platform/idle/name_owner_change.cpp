/*
 * Tells the bus driver's own ownership signal from others and unpacks it, and builds the match
 * rule that subscribes to it.
 */
#include "platform/idle/name_owner_change.h"

#include <cstring>

#include "platform/idle/bus_handles.h"

namespace lum::idle {

namespace {

constexpr const char* kMember = "NameOwnerChanged";

// Any client may emit a signal with this interface and member, but the bus itself fills in the
// sender, so that is compared too.
bool from_the_bus(sd_bus_message* message) {
  const char* sender = sd_bus_message_get_sender(message);
  return sd_bus_message_is_signal(message, kBusDriver.interface, kMember) > 0 && sender != nullptr &&
         std::strcmp(sender, kBusDriver.service) == 0;
}

}  // namespace

std::optional<NameOwnerChange> read_name_owner_change(sd_bus_message* message) {
  if (!from_the_bus(message)) return std::nullopt;
  const char* name = nullptr;
  const char* old_owner = nullptr;
  const char* new_owner = nullptr;
  // Read from its start, whoever read it before.
  if (sd_bus_message_rewind(message, 1) < 0 || sd_bus_message_read(message, "sss", &name, &old_owner, &new_owner) < 0 ||
      *name == '\0') {
    return std::nullopt;
  }
  // The three pointers lead into the message; the strings copied here outlive it.
  return NameOwnerChange{name, old_owner, new_owner};
}

std::string name_owner_change_rule(const char* name) {
  std::string rule = std::string("type='signal',sender='") + kBusDriver.service + "',path='" + kBusDriver.path +
                     "',interface='" + kBusDriver.interface + "',member='" + kMember + "'";
  // The signal's first argument is the name, so the bus itself filters on it.
  if (name != nullptr) rule += std::string(",arg0='") + name + "'";
  return rule;
}

}  // namespace lum::idle

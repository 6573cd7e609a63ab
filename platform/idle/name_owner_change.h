// NameOwnerChanged, the bus's word that a name gained, lost or changed its
// owner, as every watcher of it reads it: the idle sources (a service that
// leaves), the inhibitors (a caller that leaves, whose inhibitors end with
// it) and the monitor of a desktop's service.
#pragma once

#include <systemd/sd-bus.h>

#include <optional>
#include <string>

namespace lum::idle {

struct NameOwnerChange {
  std::string name;
  std::string old_owner;  // empty: the name had none
  std::string new_owner;  // empty: the name has none now

  bool owner_lost() const { return new_owner.empty(); }
  // A client left the bus: its unique name (":1.42") lost its owner, the
  // client itself.
  bool client_left() const { return name.front() == ':' && owner_lost(); }
};

// The change `message` tells; none when it is not the bus's own
// NameOwnerChanged (another client's signal of that name tells nothing), or
// it names no name.
std::optional<NameOwnerChange> read_name_owner_change(sd_bus_message* message);

// The match rule of the bus's NameOwnerChanged for `name`, or for every
// name when it is null.
std::string name_owner_change_rule(const char* name);

}  // namespace lum::idle

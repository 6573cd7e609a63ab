// GNOME Shell offers no Wayland idle protocol to clients: its idle clock is
// Mutter's idle monitor on the session bus, and what keeps a GNOME session
// awake (a video, a presentation) are the session manager's inhibitors of
// idle, which the monitor's watches do not see.
//
// Each wait counts the delay from its own start, as the Wayland sources
// do, and afresh from the moment an inhibition ends: a watch at the idle
// time of that moment plus the delay, and one for the next input, after
// which a watch at the delay alone takes over.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "platform/idle/gnome_session_manager.h"
#include "platform/idle/idle_source.h"
#include "platform/idle/name_owner_change.h"
#include "platform/idle/session_bus.h"

namespace lum::idle {
namespace {

constexpr BusObject idle_monitor{"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                  "org.gnome.Mutter.IdleMonitor"};

std::uint64_t watch_milliseconds(std::chrono::milliseconds delay) {
  // The monitor takes no watch at zero; one millisecond is as good.
  return delay.count() < 1 ? 1 : static_cast<std::uint64_t>(delay.count());
}

std::optional<std::uint64_t> idle_time(const SessionBus& bus) {
  const auto reply = bus.call(idle_monitor, "GetIdletime");
  std::uint64_t milliseconds = 0;
  if (!reply || sd_bus_message_read(reply.get(), "t", &milliseconds) < 0) return std::nullopt;
  return milliseconds;
}

std::uint32_t watch_id(const BusMessage& reply) {
  std::uint32_t id = 0;
  if (reply) sd_bus_message_read(reply.get(), "u", &id);
  return id;
}

class GnomeIdleSource final : public IdleSource {
 public:
  explicit GnomeIdleSource(SessionBus bus) : bus_(std::move(bus)) {}

  // False when the bus refuses one of the matches the waits rely on.
  bool listen() {
    slots_.push_back(bus_.on_signal(idle_monitor, "WatchFired", on_watch_fired, this));
    slots_.push_back(bus_.on_signal(kSessionManager, "InhibitorAdded", on_inhibitors_changed, this));
    slots_.push_back(bus_.on_signal(kSessionManager, "InhibitorRemoved", on_inhibitors_changed, this));
    slots_.push_back(bus_.on_name_owner_change(kSessionManager.service, on_inhibitors_changed, this));
    slots_.push_back(bus_.on_name_owner_change(idle_monitor.service, on_monitor_owner_changed, this));
    return std::all_of(slots_.begin(), slots_.end(), [](const BusSlot& slot) { return slot != nullptr; });
  }

  std::string description() const override { return "GNOME Mutter IdleMonitor"; }

  IdleWait wait_for_idle(std::chrono::milliseconds delay) override {
    for (;;) {
      if (!wait_while_inhibited()) return IdleWait::Ended;
      switch (watch_for_idle(delay)) {
        case Watch::Idle:
          return IdleWait::Idle;
        case Watch::Ended:
          return IdleWait::Ended;
        case Watch::Inhibited:
          break;
      }
    }
  }

 private:
  enum class Watch { Idle, Inhibited, Ended };

  // Without a session manager on the bus nothing inhibits.
  bool inhibited() { return session_inhibits_idle(bus_); }

  bool wait_while_inhibited() {
    inhibitors_changed_ = false;
    while (inhibited()) {
      while (!inhibitors_changed_) {
        if (!turn()) return false;
      }
      inhibitors_changed_ = false;
    }
    return true;
  }

  Watch watch_for_idle(std::chrono::milliseconds delay) {
    fired_.clear();
    const auto active = add_user_active_watch();
    const auto idle_now = idle_time(bus_);
    if (!idle_now) return Watch::Ended;
    auto idle = add_idle_watch(*idle_now + watch_milliseconds(delay));
    for (;;) {
      if (fired_.erase(idle) != 0) {
        remove_watches({idle, active});
        return inhibited() ? Watch::Inhibited : Watch::Idle;
      }
      if (fired_.erase(active) != 0) {
        // Input since the wait began: from now on the plain delay counts.
        remove_watches({idle});
        idle = add_idle_watch(watch_milliseconds(delay));
      }
      if (inhibitors_changed_) {
        inhibitors_changed_ = false;
        if (inhibited()) {
          remove_watches({idle, active});
          return Watch::Inhibited;
        }
      }
      if (!turn()) return Watch::Ended;
    }
  }

  std::uint32_t add_idle_watch(std::uint64_t milliseconds) {
    return watch_id(bus_.call(idle_monitor, "AddIdleWatch", "t", milliseconds));
  }

  std::uint32_t add_user_active_watch() {
    return watch_id(bus_.call(idle_monitor, "AddUserActiveWatch"));
  }

  // A user-active watch that fired is gone already; removing it again is
  // refused, harmlessly.
  void remove_watches(std::initializer_list<std::uint32_t> ids) {
    for (const auto id : ids) {
      if (id != 0) bus_.call(idle_monitor, "RemoveWatch", "u", id);
    }
  }

  bool turn() { return !monitor_gone_ && bus_.process_or_wait() && !monitor_gone_; }

  static int on_watch_fired(sd_bus_message* message, void* data, sd_bus_error*) {
    std::uint32_t id = 0;
    if (sd_bus_message_read(message, "u", &id) >= 0) static_cast<GnomeIdleSource*>(data)->fired_.insert(id);
    return 0;
  }

  static int on_inhibitors_changed(sd_bus_message*, void* data, sd_bus_error*) {
    static_cast<GnomeIdleSource*>(data)->inhibitors_changed_ = true;
    return 0;
  }

  // Mutter leaving the bus is GNOME Shell ending: the session is over.
  static int on_monitor_owner_changed(sd_bus_message* message, void* data, sd_bus_error*) {
    const std::optional<NameOwnerChange> change = read_name_owner_change(message);
    if (change && change->name == idle_monitor.service && change->owner_lost()) {
      static_cast<GnomeIdleSource*>(data)->monitor_gone_ = true;
    }
    return 0;
  }

  SessionBus bus_;
  std::vector<BusSlot> slots_;  // released before the bus
  std::set<std::uint32_t> fired_;
  bool inhibitors_changed_ = false;
  bool monitor_gone_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> open_gnome_idle_source(std::string& why) {
  std::optional<SessionBus> bus = SessionBus::open(why);
  if (!bus) return nullptr;
  if (!idle_time(*bus)) {
    why = "no GNOME idle monitor (org.gnome.Mutter.IdleMonitor) on the session bus";
    return nullptr;
  }
  auto source = std::make_unique<GnomeIdleSource>(std::move(*bus));
  if (!source->listen()) {
    why = "the session bus refuses to match the GNOME idle monitor's signals";
    return nullptr;
  }
  return source;
}

}  // namespace lum::idle

// GNOME Shell offers no Wayland idle protocol to clients: its idle clock is
// Mutter's idle monitor on the session bus, and what keeps a GNOME session
// awake (a video, a presentation) are the session manager's inhibitors of
// idle, which the monitor's watches do not see.
//
// Each wait counts the delay from its own start, as the Wayland sources
// do, and afresh from the moment an inhibition ends: a watch at the idle
// time of that moment plus the delay, and one for the next input, after
// which a watch at the delay alone takes over.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>

#include "platform/idle/bus_calls.h"
#include "platform/idle/idle_source.h"

namespace lum::idle {
namespace {

constexpr bus::Object idle_monitor{"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                                   "org.gnome.Mutter.IdleMonitor"};
constexpr const bus::Object& session_manager = bus::kSessionManager;

std::uint64_t watch_milliseconds(std::chrono::milliseconds delay) {
  // The monitor takes no watch at zero; one millisecond is as good.
  return delay.count() < 1 ? 1 : static_cast<std::uint64_t>(delay.count());
}

std::optional<std::uint64_t> idle_time(sd_bus* bus) {
  const auto reply = bus::call(bus, idle_monitor, "GetIdletime");
  std::uint64_t milliseconds = 0;
  if (!reply || sd_bus_message_read(reply.get(), "t", &milliseconds) < 0) return std::nullopt;
  return milliseconds;
}

std::uint32_t watch_id(const bus::Message& reply) {
  std::uint32_t id = 0;
  if (reply) sd_bus_message_read(reply.get(), "u", &id);
  return id;
}

class GnomeIdleSource final : public IdleSource {
 public:
  explicit GnomeIdleSource(bus::Bus bus) : bus_(std::move(bus)) {
    sd_bus* b = bus_.get();
    fired_slot_ = bus::on_signal(b, idle_monitor, "WatchFired", on_watch_fired, this);
    added_slot_ = bus::on_signal(b, session_manager, "InhibitorAdded", on_inhibitors_changed, this);
    removed_slot_ = bus::on_signal(b, session_manager, "InhibitorRemoved", on_inhibitors_changed, this);
    manager_slot_ = bus::on_owner_change(b, session_manager.service, on_inhibitors_changed, this);
    monitor_slot_ = bus::on_owner_change(b, idle_monitor.service, on_monitor_owner_changed, this);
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
  bool inhibited() {
    return bus::session_inhibits_idle(bus_.get());
  }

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
    const auto idle_now = idle_time(bus_.get());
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
    return watch_id(bus::call(bus_.get(), idle_monitor, "AddIdleWatch", "t", milliseconds));
  }

  std::uint32_t add_user_active_watch() {
    return watch_id(bus::call(bus_.get(), idle_monitor, "AddUserActiveWatch"));
  }

  // A user-active watch that fired is gone already; removing it again is
  // refused, harmlessly.
  void remove_watches(std::initializer_list<std::uint32_t> ids) {
    for (const auto id : ids) {
      if (id != 0) bus::call(bus_.get(), idle_monitor, "RemoveWatch", "u", id);
    }
  }

  bool turn() { return !monitor_gone_ && bus::process_or_wait(bus_.get()) && !monitor_gone_; }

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
    const char* name = nullptr;
    const char* old_owner = nullptr;
    const char* new_owner = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &old_owner, &new_owner) >= 0 && *new_owner == '\0') {
      static_cast<GnomeIdleSource*>(data)->monitor_gone_ = true;
    }
    return 0;
  }

  bus::Bus bus_;
  bus::Slot fired_slot_, added_slot_, removed_slot_, manager_slot_, monitor_slot_;
  std::set<std::uint32_t> fired_;
  bool inhibitors_changed_ = false;
  bool monitor_gone_ = false;
};

}  // namespace

std::unique_ptr<IdleSource> open_gnome_idle_source(std::string& why) {
  sd_bus* opened = nullptr;
  if (sd_bus_open_user(&opened) < 0) {
    why = "no session bus";
    return nullptr;
  }
  bus::Bus bus(opened);
  if (!idle_time(bus.get())) {
    why = "no GNOME idle monitor (org.gnome.Mutter.IdleMonitor) on the session bus";
    return nullptr;
  }
  return std::make_unique<GnomeIdleSource>(std::move(bus));
}

}  // namespace lum::idle

// The user's session bus through sd-bus, owned: the connection, the slots
// that keep a match or an object registered, a message, and the thread that
// serves a connection, each released when it goes.
#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
  // The same bus as a monitor of the messages `rules` match (the bus's
  // BecomeMonitor): it only receives, and answers nothing. None, with
  // `why`, when the bus refuses.
  static std::optional<SessionBus> open_monitor(const std::vector<std::string>& rules, std::string& why);

  sd_bus* get() const { return bus_.get(); }
  // Whether a client owns `name` now.
  bool has_owner(const char* name) const;
  // Its owner's unique name (":1.42"); empty when none owns it.
  std::string owner_of(const char* name) const;

 private:
  explicit SessionBus(sd_bus* bus) : bus_(bus) {}
  std::unique_ptr<sd_bus, BusDeleter> bus_;
};

// Serves a connection on a thread of its own (its handlers run there),
// until it goes or the connection ends; `on_end` runs on that thread when
// the connection ends. A monitor's messages, which sd-bus dispatches to no
// handler, each go to `on_message` where one is given.
class BusThread {
 public:
  using MessageHandler = std::function<void(sd_bus_message*)>;
  BusThread(sd_bus* bus, std::function<void()> on_end, MessageHandler on_message = nullptr);
  ~BusThread();
  BusThread(const BusThread&) = delete;
  BusThread& operator=(const BusThread&) = delete;

 private:
  void run();
  bool wait_for_bus();  // false when the thread is to stop
  sd_bus* bus_;
  std::function<void()> on_end_;
  MessageHandler on_message_;
  int stop_;
  std::thread thread_;
};

}  // namespace lum::idle

// A connection to the bus served on a thread of its own, for the
// inhibitors, whose calls and signals come while the watcher sleeps.
#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <memory>
#include <thread>

namespace lum::idle {

// Serves `bus` on a thread of its own (its handlers run there), until it
// goes or the connection ends; `on_end` runs on that thread when the
// connection ends. A monitor's messages, which sd-bus dispatches to no
// handler, each go to `on_message` where one is given.
class BusThread {
  struct Key {
    explicit Key() = default;
  };

 public:
  using MessageHandler = std::function<void(sd_bus_message*)>;
  // None, with no thread started, when nothing would be left to stop it
  // by (the process has no file descriptor to spare).
  static std::unique_ptr<BusThread> start(sd_bus* bus, std::function<void()> on_end,
                                          MessageHandler on_message = nullptr);
  BusThread(Key, int stop, sd_bus* bus, std::function<void()> on_end, MessageHandler on_message);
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

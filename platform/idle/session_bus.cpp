#include "platform/idle/session_bus.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace lum::idle {

namespace {

std::string no_bus(int error) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0')
    return std::string("no session bus at ") + address + " (" + std::strerror(error) + ")";
  return "no session bus (DBUS_SESSION_BUS_ADDRESS is not set and none answers in XDG_RUNTIME_DIR)";
}

// Where sd_bus_open_user looks.
std::string session_address() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' ? std::string("unix:path=") + runtime + "/bus" : std::string();
}

std::uint64_t monotonic_us() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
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
  sd_bus* made = nullptr;
  if (address.empty() || sd_bus_new(&made) < 0) {
    why = no_bus(ENOENT);
    return std::nullopt;
  }
  SessionBus bus(made);
  int r = sd_bus_set_address(made, address.c_str());
  if (r >= 0) r = sd_bus_set_bus_client(made, 1);
  if (r >= 0) r = sd_bus_set_monitor(made, 1);
  if (r >= 0) r = sd_bus_start(made);
  if (r < 0) {
    why = no_bus(-r);
    return std::nullopt;
  }
  sd_bus_message* call = nullptr;
  r = sd_bus_message_new_method_call(made, &call, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
  const BusMessage owned_call(call);
  if (r >= 0) r = sd_bus_message_open_container(call, 'a', "s");
  for (const std::string& rule : rules)
    if (r >= 0) r = sd_bus_message_append(call, "s", rule.c_str());
  if (r >= 0) r = sd_bus_message_close_container(call);
  if (r >= 0) r = sd_bus_message_append(call, "u", 0u);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  if (r >= 0) r = sd_bus_call(made, call, 0, &error, nullptr);
  if (r < 0) {
    why = std::string("the session bus refuses to be watched (") +
          (error.message != nullptr ? error.message : std::strerror(-r)) + ")";
    sd_bus_error_free(&error);
    return std::nullopt;
  }
  return bus;
}

bool SessionBus::has_owner(const char* name) const { return !owner_of(name).empty(); }

std::string SessionBus::owner_of(const char* name) const {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const int r = sd_bus_call_method(bus_.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "GetNameOwner", &error, &reply, "s", name);
  sd_bus_error_free(&error);
  const BusMessage owned_reply(reply);
  const char* owner = nullptr;
  if (r < 0 || sd_bus_message_read(reply, "s", &owner) < 0 || owner == nullptr) return "";
  return owner;
}

BusThread::BusThread(sd_bus* bus, std::function<void()> on_end, MessageHandler on_message)
    : bus_(bus),
      on_end_(std::move(on_end)),
      on_message_(std::move(on_message)),
      stop_(eventfd(0, EFD_CLOEXEC)),
      thread_([this] { run(); }) {}

BusThread::~BusThread() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(stop_, &one, sizeof one);
  thread_.join();
  close(stop_);
}

void BusThread::run() {
  for (;;) {
    sd_bus_message* message = nullptr;
    const int r = sd_bus_process(bus_, on_message_ ? &message : nullptr);
    if (r < 0) {
      on_end_();
      return;
    }
    const BusMessage taken(message);
    if (message != nullptr) on_message_(message);
    if (r > 0) continue;
    if (!wait_for_bus()) return;
  }
}

bool BusThread::wait_for_bus() {
  pollfd fds[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0}, {stop_, POLLIN, 0}};
  std::uint64_t until = UINT64_MAX;
  sd_bus_get_timeout(bus_, &until);
  int timeout = -1;
  if (until != UINT64_MAX) {
    const std::uint64_t now = monotonic_us();
    timeout = until > now ? static_cast<int>((until - now + 999) / 1000) : 0;
  }
  poll(fds, 2, timeout);
  return fds[1].revents == 0;
}

}  // namespace lum::idle

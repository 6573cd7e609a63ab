#include "platform/idle/inhibitors.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include <ctime>

#include "platform/idle/session_bus.h"

namespace lum::idle {

namespace {

constexpr const char* kServiceName = "org.freedesktop.ScreenSaver";
constexpr const char* kGnomeSession = "org.gnome.SessionManager";
constexpr std::uint32_t kGnomeInhibitIdle = 8;

struct Inhibitor {
  std::string caller;  // the caller's unique name on the bus
  std::string application;
  std::string reason;
};

// The service of our own, answered on a thread of its own so that calls
// are served while the watcher sleeps or waits for the saver.
class OwnService final : public Inhibitors {
 public:
  OwnService(SessionBus bus, std::function<void()> changed)
      : bus_(std::move(bus)), changed_(std::move(changed)), stop_(eventfd(0, EFD_CLOEXEC)) {}
  ~OwnService() override {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(stop_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    slots_.clear();
    close(stop_);
  }
  OwnService(const OwnService&) = delete;
  OwnService& operator=(const OwnService&) = delete;

  // False, with `why`, when the name is the desktop's (or cannot be had).
  bool serve(std::string& why) {
    // The match first: a caller that leaves after its Inhibit is seen leave.
    if (sd_bus_match_signal(bus_.get(), nullptr, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "NameOwnerChanged", &OwnService::on_owner_changed, this) < 0 ||
        !add_object("/org/freedesktop/ScreenSaver") || !add_object("/ScreenSaver")) {
      why = "cannot serve org.freedesktop.ScreenSaver";
      return false;
    }
    const int r = sd_bus_request_name(bus_.get(), kServiceName, 0);
    if (r < 0) {
      why = r == -EEXIST ? "taken" : "cannot be had";
      return false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
  }

  std::string description() const override {
    return "serving org.freedesktop.ScreenSaver's inhibitors on the session bus";
  }

  bool held() override {
    const std::lock_guard lock(mutex_);
    return !inhibitors_.empty();
  }

  std::optional<Clock::time_point> released_at() const override {
    const std::lock_guard lock(mutex_);
    return released_at_;
  }

 private:
  bool add_object(const char* path) {
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Inhibit", "ss", "u", &OwnService::on_inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("UnInhibit", "u", "", &OwnService::on_uninhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus_slot* slot = nullptr;
    if (sd_bus_add_object_vtable(bus_.get(), &slot, path, kServiceName, vtable, this) < 0) return false;
    slots_.emplace_back(slot);
    return true;
  }

  void run() {
    for (;;) {
      const int r = sd_bus_process(bus_.get(), nullptr);
      if (r < 0) {
        drop_where([](std::uint32_t, const Inhibitor&) { return true; });  // the bus went, and its callers with it
        return;
      }
      if (r > 0) continue;
      if (!wait_for_bus()) return;
    }
  }

  // False when the service is to stop.
  bool wait_for_bus() {
    pollfd fds[2] = {{sd_bus_get_fd(bus_.get()), static_cast<short>(sd_bus_get_events(bus_.get())), 0},
                     {stop_, POLLIN, 0}};
    std::uint64_t until = UINT64_MAX;
    sd_bus_get_timeout(bus_.get(), &until);
    int timeout = -1;
    if (until != UINT64_MAX) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::uint64_t now_us = static_cast<std::uint64_t>(now.tv_sec) * 1000000u + now.tv_nsec / 1000;
      timeout = until > now_us ? static_cast<int>((until - now_us + 999) / 1000) : 0;
    }
    poll(fds, 2, timeout);
    return fds[1].revents == 0;
  }

  template <typename Which>
  void drop_where(Which which) {
    bool dropped = false;
    {
      const std::lock_guard lock(mutex_);
      for (auto i = inhibitors_.begin(); i != inhibitors_.end();) {
        if (which(i->first, i->second)) {
          i = inhibitors_.erase(i);
          dropped = true;
        } else {
          ++i;
        }
      }
      if (dropped && inhibitors_.empty()) released_at_ = Clock::now();
    }
    if (dropped) changed_();
  }

  static int on_inhibit(sd_bus_message* call, void* self_pointer, sd_bus_error*) {
    auto* self = static_cast<OwnService*>(self_pointer);
    const char* application = nullptr;
    const char* reason = nullptr;
    const int r = sd_bus_message_read(call, "ss", &application, &reason);
    if (r < 0) return r;
    std::uint32_t cookie = 0;
    {
      const std::lock_guard lock(self->mutex_);
      // Never 0, which callers take for "no inhibitor".
      do cookie = ++self->last_cookie_; while (cookie == 0 || self->inhibitors_.count(cookie) != 0);
      self->inhibitors_[cookie] = Inhibitor{sd_bus_message_get_sender(call), application, reason};
    }
    self->changed_();
    return sd_bus_reply_method_return(call, "u", cookie);
  }

  static int on_uninhibit(sd_bus_message* call, void* self_pointer, sd_bus_error*) {
    auto* self = static_cast<OwnService*>(self_pointer);
    std::uint32_t cookie = 0;
    const int r = sd_bus_message_read(call, "u", &cookie);
    if (r < 0) return r;
    const std::string caller = sd_bus_message_get_sender(call);
    // Only the caller that holds a cookie ends it.
    self->drop_where([&](std::uint32_t c, const Inhibitor& i) { return c == cookie && i.caller == caller; });
    return sd_bus_reply_method_return(call, "");
  }

  static int on_owner_changed(sd_bus_message* signal, void* self_pointer, sd_bus_error*) {
    auto* self = static_cast<OwnService*>(self_pointer);
    const char* name = nullptr;
    const char* old_owner = nullptr;
    const char* new_owner = nullptr;
    if (sd_bus_message_read(signal, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    if (name[0] != ':' || new_owner[0] != '\0') return 0;
    const std::string gone = name;
    self->drop_where([&](std::uint32_t, const Inhibitor& i) { return i.caller == gone; });
    return 0;
  }

  SessionBus bus_;
  std::function<void()> changed_;
  int stop_;
  std::vector<BusSlot> slots_;
  mutable std::mutex mutex_;
  std::map<std::uint32_t, Inhibitor> inhibitors_;
  std::uint32_t last_cookie_ = 0;
  std::optional<Clock::time_point> released_at_;
  std::thread thread_;
};

// The desktop's service: asked when the watcher would start the saver.
class DesktopService final : public Inhibitors {
 public:
  explicit DesktopService(SessionBus bus) : bus_(std::move(bus)) {}

  std::string description() const override {
    if (bus_.has_owner(kGnomeSession))
      return "org.freedesktop.ScreenSaver is the desktop's; its inhibitors are asked of GNOME's session manager";
    return "org.freedesktop.ScreenSaver is the desktop's, which tells no one its inhibitors; they are not seen";
  }

  bool held() override {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const int r = sd_bus_call_method(bus_.get(), kGnomeSession, "/org/gnome/SessionManager", kGnomeSession,
                                     "IsInhibited", &error, &reply, "u", kGnomeInhibitIdle);
    sd_bus_error_free(&error);
    const BusMessage owned_reply(reply);
    int inhibited = 0;
    const bool now = r >= 0 && sd_bus_message_read(reply, "b", &inhibited) >= 0 && inhibited != 0;
    if (was_held_ && !now) released_at_ = Clock::now();
    was_held_ = now;
    return now;
  }

  std::optional<Clock::time_point> released_at() const override { return released_at_; }

 private:
  SessionBus bus_;
  bool was_held_ = false;
  std::optional<Clock::time_point> released_at_;
};

}  // namespace

std::unique_ptr<Inhibitors> open_inhibitors(std::function<void()> changed, std::string& why) {
  std::optional<SessionBus> bus = SessionBus::open(why);
  if (!bus) return nullptr;
  auto own = std::make_unique<OwnService>(std::move(*bus), std::move(changed));
  std::string taken;
  if (own->serve(taken)) return own;
  if (taken != "taken") {
    why = "org.freedesktop.ScreenSaver " + taken;
    return nullptr;
  }
  own.reset();
  bus = SessionBus::open(why);
  if (!bus) return nullptr;
  return std::make_unique<DesktopService>(std::move(*bus));
}

}  // namespace lum::idle

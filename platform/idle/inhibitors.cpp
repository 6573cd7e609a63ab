#include "platform/idle/inhibitors.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/idle/bus_thread.h"
#include "platform/idle/gnome_session_manager.h"
#include "platform/idle/name_owner_change.h"
#include "platform/idle/session_bus.h"

namespace lum::idle {

namespace {

constexpr const char* kServiceName = "org.freedesktop.ScreenSaver";
constexpr const char* kGnomeSession = kSessionManager.service;
constexpr std::size_t kAskedAtMost = 256;

// The inhibitors known, each by its cookie and its caller's unique name on
// the bus, shared between the bus's thread and the watcher's.
class InhibitorTable {
 public:
  using Clock = Inhibitors::Clock;
  explicit InhibitorTable(std::function<void()> changed) : changed_(std::move(changed)) {}

  void add(std::uint32_t cookie, std::string caller) {
    { const std::lock_guard lock(mutex_); callers_[cookie] = std::move(caller); }
    changed_();
  }
  void remove(std::uint32_t cookie, const std::string& caller) {
    drop_where([&](std::uint32_t c, const std::string& by) { return c == cookie && by == caller; });
  }
  void remove_caller(const std::string& caller) {
    drop_where([&](std::uint32_t, const std::string& by) { return by == caller; });
  }
  void clear() {
    drop_where([](std::uint32_t, const std::string&) { return true; });
  }
  bool held() const {
    const std::lock_guard lock(mutex_);
    return !callers_.empty();
  }
  bool holds(std::uint32_t cookie) const {
    const std::lock_guard lock(mutex_);
    return callers_.count(cookie) != 0;
  }
  std::optional<Clock::time_point> released_at() const {
    const std::lock_guard lock(mutex_);
    return released_at_;
  }

 private:
  template <typename Which>
  void drop_where(Which which) {
    bool dropped = false;
    {
      const std::lock_guard lock(mutex_);
      for (auto i = callers_.begin(); i != callers_.end();) {
        const bool drop = which(i->first, i->second);
        dropped = dropped || drop;
        i = drop ? callers_.erase(i) : std::next(i);
      }
      if (dropped && callers_.empty()) released_at_ = Clock::now();
    }
    if (dropped) changed_();
  }

  std::function<void()> changed_;
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::string> callers_;
  std::optional<Clock::time_point> released_at_;
};

// A caller's inhibitors end when it leaves the bus.
std::optional<std::string> departed_caller(sd_bus_message* signal) {
  const std::optional<NameOwnerChange> change = read_name_owner_change(signal);
  if (!change || !change->client_left()) return std::nullopt;
  return change->name;
}

// The service of our own.
class OwnService final : public Inhibitors {
 public:
  OwnService(SessionBus bus, std::function<void()> changed) : bus_(std::move(bus)), table_(std::move(changed)) {}
  ~OwnService() override {
    thread_.reset();  // before the objects and the bus it serves
    slots_.clear();
  }
  OwnService(const OwnService&) = delete;
  OwnService& operator=(const OwnService&) = delete;

  // False when the name is the desktop's (`taken`) or cannot be had.
  bool serve(bool& taken) {
    taken = false;
    // The match first: a caller that leaves after its Inhibit is seen leave.
    if (!keep(bus_.on_name_owner_change(nullptr, &OwnService::on_owner_changed, this)) ||
        !add_object("/org/freedesktop/ScreenSaver") || !add_object("/ScreenSaver")) {
      return false;
    }
    const NameRequest request = bus_.request_name(kServiceName);
    taken = request == NameRequest::Taken;
    if (request != NameRequest::Owned) return false;
    thread_ = BusThread::start(bus_.get(), [this] { table_.clear(); });
    return thread_ != nullptr;
  }

  std::string description() const override {
    return "serving org.freedesktop.ScreenSaver's inhibitors on the session bus";
  }
  bool held() override { return table_.held(); }
  std::optional<Clock::time_point> released_at() const override { return table_.released_at(); }

 private:
  bool add_object(const char* path) {
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Inhibit", "ss", "u", &OwnService::on_inhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("UnInhibit", "u", "", &OwnService::on_uninhibit, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    return keep(bus_.add_object(path, kServiceName, vtable, this));
  }

  bool keep(BusSlot slot) {
    if (!slot) return false;
    slots_.push_back(std::move(slot));
    return true;
  }

  static int on_inhibit(sd_bus_message* call, void* self_pointer, sd_bus_error*) {
    auto* self = static_cast<OwnService*>(self_pointer);
    const char* application = nullptr;
    const char* reason = nullptr;
    const int r = sd_bus_message_read(call, "ss", &application, &reason);
    if (r < 0) return r;
    // Never 0, which callers take for "no inhibitor".
    do ++self->last_cookie_; while (self->last_cookie_ == 0 || self->table_.holds(self->last_cookie_));
    self->table_.add(self->last_cookie_, sd_bus_message_get_sender(call));
    return sd_bus_reply_method_return(call, "u", self->last_cookie_);
  }

  static int on_uninhibit(sd_bus_message* call, void* self_pointer, sd_bus_error*) {
    auto* self = static_cast<OwnService*>(self_pointer);
    std::uint32_t cookie = 0;
    const int r = sd_bus_message_read(call, "u", &cookie);
    if (r < 0) return r;
    // Only the caller that holds a cookie ends it.
    self->table_.remove(cookie, sd_bus_message_get_sender(call));
    return sd_bus_reply_method_return(call, "");
  }

  static int on_owner_changed(sd_bus_message* signal, void* self_pointer, sd_bus_error*) {
    if (const auto gone = departed_caller(signal)) static_cast<OwnService*>(self_pointer)->table_.remove_caller(*gone);
    return 0;
  }

  SessionBus bus_;
  InhibitorTable table_;
  std::vector<BusSlot> slots_;
  std::uint32_t last_cookie_ = 0;  // the bus's thread alone counts
  std::unique_ptr<BusThread> thread_;
};

// The desktop's service. Its protocol tells no one its inhibitors, so the
// watcher watches the calls themselves as a monitor of the bus: each
// Inhibit to the service and the cookie of its answer, each UnInhibit,
// each caller leaving the bus. It sees the inhibitors made from its start
// on. Where GNOME's session manager runs (GNOME's service hands the
// inhibitors on to it, with GNOME's own inhibitors of idle), its
// IsInhibited is asked as well.
class DesktopService final : public Inhibitors {
 public:
  DesktopService(SessionBus bus, std::function<void()> changed) : bus_(std::move(bus)), table_(std::move(changed)) {}
  ~DesktopService() override { thread_.reset(); }
  DesktopService(const DesktopService&) = delete;
  DesktopService& operator=(const DesktopService&) = delete;

  void watch_calls(std::string& why) {
    owner_ = bus_.owner_of(kServiceName);
    if (owner_.empty()) {
      why = "org.freedesktop.ScreenSaver has no owner";
      return;
    }
    const std::vector<std::string> rules = {
        std::string("type='method_call',interface='") + kServiceName + "'",
        "type='method_return',sender='" + owner_ + "'",
        name_owner_change_rule(nullptr)};
    monitor_ = SessionBus::open_monitor(rules, why);
    if (!monitor_) return;
    thread_ = BusThread::start(
        monitor_->get(), [this] { table_.clear(); }, [this](sd_bus_message* m) { on_message(m); });
    if (!thread_) monitor_.reset();
  }

  std::string description() const override {
    std::string text = "org.freedesktop.ScreenSaver is the desktop's (" + owner_ + "); ";
    text += monitor_ ? "its Inhibit and UnInhibit calls are watched" : "its inhibitors cannot be watched";
    if (gnome_session()) text += ", and GNOME's session manager is asked";
    return text;
  }

  bool held() override {
    // GNOME's is asked every time, so that its release is seen when it
    // comes even while a watched inhibitor is held too.
    const bool gnome = gnome_inhibits();
    if (gnome_held_ && !gnome) gnome_released_at_ = Clock::now();
    gnome_held_ = gnome;
    return table_.held() || gnome;
  }

  std::optional<Clock::time_point> released_at() const override {
    const std::optional<Clock::time_point> watched = table_.released_at();
    if (!watched) return gnome_released_at_;
    if (!gnome_released_at_) return watched;
    return std::max(*watched, *gnome_released_at_);
  }

 private:
  bool gnome_session() const { return bus_.has_owner(kGnomeSession); }

  bool gnome_inhibits() { return session_inhibits_idle(bus_); }

  // On the monitor's thread, the only one that touches asked_.
  void on_message(sd_bus_message* m) {
    std::uint8_t type = 0;
    sd_bus_message_get_type(m, &type);
    const char* sender = sd_bus_message_get_sender(m);
    if (type == SD_BUS_MESSAGE_METHOD_CALL && sender != nullptr) {
      on_call(m, sender);
    } else if (type == SD_BUS_MESSAGE_METHOD_RETURN && sender != nullptr && owner_ == sender) {
      on_return(m);
    } else if (type == SD_BUS_MESSAGE_SIGNAL) {
      if (const auto gone = departed_caller(m)) {
        table_.remove_caller(*gone);
        if (owner_ == *gone) table_.clear();  // the service went, and its inhibitors with it
      }
    }
  }

  void on_call(sd_bus_message* call, const std::string& sender) {
    std::uint64_t serial = 0;
    sd_bus_message_get_cookie(call, &serial);
    if (sd_bus_message_is_method_call(call, kServiceName, "Inhibit")) {
      // A call answered by an error is never answered with a cookie: the
      // calls not answered are forgotten before they grow many.
      if (asked_.size() >= kAskedAtMost) asked_.clear();
      asked_.insert({sender, serial});
    } else if (sd_bus_message_is_method_call(call, kServiceName, "UnInhibit")) {
      std::uint32_t cookie = 0;
      if (sd_bus_message_read(call, "u", &cookie) >= 0) table_.remove(cookie, sender);
    }
  }

  void on_return(sd_bus_message* reply) {
    std::uint64_t serial = 0;
    const char* caller = sd_bus_message_get_destination(reply);
    if (caller == nullptr || sd_bus_message_get_reply_cookie(reply, &serial) < 0) return;
    const auto asked = asked_.find({caller, serial});
    if (asked == asked_.end()) return;
    asked_.erase(asked);
    std::uint32_t cookie = 0;
    if (sd_bus_message_read(reply, "u", &cookie) >= 0) table_.add(cookie, caller);
  }

  SessionBus bus_;  // the watcher's own thread asks on it
  InhibitorTable table_;
  std::string owner_;
  std::optional<SessionBus> monitor_;
  std::set<std::pair<std::string, std::uint64_t>> asked_;  // Inhibit calls not yet answered
  std::unique_ptr<BusThread> thread_;
  bool gnome_held_ = false;
  std::optional<Clock::time_point> gnome_released_at_;
};

}  // namespace

std::unique_ptr<Inhibitors> open_inhibitors(std::function<void()> changed, std::string& why) {
  std::optional<SessionBus> bus = SessionBus::open(why);
  if (!bus) return nullptr;
  auto own = std::make_unique<OwnService>(std::move(*bus), changed);
  bool taken = false;
  if (own->serve(taken)) return own;
  if (!taken) {
    why = "org.freedesktop.ScreenSaver cannot be served";
    return nullptr;
  }
  own.reset();
  bus = SessionBus::open(why);
  if (!bus) return nullptr;
  auto desktop = std::make_unique<DesktopService>(std::move(*bus), std::move(changed));
  std::string unwatched;
  desktop->watch_calls(unwatched);
  return desktop;
}

}  // namespace lum::idle

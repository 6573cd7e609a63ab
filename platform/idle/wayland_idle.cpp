// The compositor's own idle clock. Both protocols count the delay from the
// moment their notification object is made, and afresh from each input; a
// compositor does not make it idle while an idle inhibitor is active (a
// video player in full screen), so inhibitors need nothing here.
#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "ext-idle-notify-v1-client-protocol.h"
#include "org-kde-kwin-idle-client-protocol.h"
#include "platform/idle/idle_source.h"

namespace lum::idle {
namespace {

template <auto Destroy>
struct DestroyWith {
  template <class T>
  void operator()(T* object) const {
    Destroy(object);
  }
};
template <class T, auto Destroy>
using Owned = std::unique_ptr<T, DestroyWith<Destroy>>;

using Display = Owned<wl_display, wl_display_disconnect>;
using Registry = Owned<wl_registry, wl_registry_destroy>;
using Seat = Owned<wl_seat, wl_seat_destroy>;
using ExtNotifier = Owned<ext_idle_notifier_v1, ext_idle_notifier_v1_destroy>;
using ExtNotification = Owned<ext_idle_notification_v1, ext_idle_notification_v1_destroy>;
using KdeIdle = Owned<org_kde_kwin_idle, org_kde_kwin_idle_destroy>;
using KdeTimeout = Owned<org_kde_kwin_idle_timeout, org_kde_kwin_idle_timeout_release>;

// What the compositor offers of what we use; the first seat is the user's.
struct Globals {
  Seat seat;
  ExtNotifier ext_notifier;
  KdeIdle kde_idle;
};

template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, 1));
}

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& globals = *static_cast<Globals*>(data);
  auto is = [interface](const wl_interface& wanted) { return std::strcmp(interface, wanted.name) == 0; };
  if (is(wl_seat_interface) && !globals.seat) {
    globals.seat.reset(bind<wl_seat>(registry, name, wl_seat_interface));
  } else if (is(ext_idle_notifier_v1_interface) && !globals.ext_notifier) {
    globals.ext_notifier.reset(bind<ext_idle_notifier_v1>(registry, name, ext_idle_notifier_v1_interface));
  } else if (is(org_kde_kwin_idle_interface) && !globals.kde_idle) {
    globals.kde_idle.reset(bind<org_kde_kwin_idle>(registry, name, org_kde_kwin_idle_interface));
  }
}

void on_global_removed(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registry_listener{on_global, on_global_removed};

// Both protocols take the delay as a count of milliseconds in 32 bits.
std::uint32_t protocol_milliseconds(std::chrono::milliseconds delay) {
  constexpr auto most = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, most));
}

using Clock = std::chrono::steady_clock;

// What a notification has said: idle or not (and since when), and since
// when the delay has counted (its making, or the last input).
struct Notified {
  bool idle = false;
  Clock::time_point idled_at;
  Clock::time_point counted_from = Clock::now();
};

void on_idled(void* data) {
  auto* notified = static_cast<Notified*>(data);
  notified->idle = true;
  notified->idled_at = Clock::now();
}
void on_resumed(void* data) { *static_cast<Notified*>(data) = {}; }
void on_ext_idled(void* data, ext_idle_notification_v1*) { on_idled(data); }
void on_ext_resumed(void* data, ext_idle_notification_v1*) { on_resumed(data); }
const ext_idle_notification_v1_listener ext_listener{on_ext_idled, on_ext_resumed};
void on_kde_idle(void* data, org_kde_kwin_idle_timeout*) { on_idled(data); }
void on_kde_resumed(void* data, org_kde_kwin_idle_timeout*) { on_resumed(data); }
const org_kde_kwin_idle_timeout_listener kde_listener{on_kde_idle, on_kde_resumed};

class WaylandIdleSource final : public IdleSource {
 public:
  WaylandIdleSource(Display display, Registry registry, Globals globals)
      : display_(std::move(display)), registry_(std::move(registry)), globals_(std::move(globals)) {
    // Globals announced later (another seat) are seen, and ignored, here.
    wl_registry_set_user_data(registry_.get(), &globals_);
  }

  std::string description() const override {
    return globals_.ext_notifier ? "Wayland ext-idle-notify-v1" : "Wayland org_kde_kwin_idle";
  }

  // A notification of its own for each wait, so that after the saver has
  // run the delay counts again from the wait's start (or a later input).
  IdleWait wait_for_idle(std::chrono::milliseconds delay) override {
    Notified notified;
    const auto milliseconds = protocol_milliseconds(delay);
    if (globals_.ext_notifier) {
      ExtNotification notification(
          ext_idle_notifier_v1_get_idle_notification(globals_.ext_notifier.get(), milliseconds, globals_.seat.get()));
      ext_idle_notification_v1_add_listener(notification.get(), &ext_listener, &notified);
      return wait_for(notified, delay);
    }
    KdeTimeout timeout(org_kde_kwin_idle_get_idle_timeout(globals_.kde_idle.get(), globals_.seat.get(), milliseconds));
    org_kde_kwin_idle_timeout_add_listener(timeout.get(), &kde_listener, &notified);
    return wait_for(notified, delay);
  }

 private:
  // KWin's timers may fire up to a twentieth of their time early: an idle
  // that comes before the delay is held until the delay has passed, and
  // given up if input comes meanwhile.
  IdleWait wait_for(const Notified& notified, std::chrono::milliseconds delay) {
    for (;;) {
      const bool dispatched =
          notified.idle ? dispatch_before(idle_from(notified, delay)) : wl_display_dispatch(display_.get()) >= 0;
      if (!dispatched) return IdleWait::Ended;
      if (notified.idle && Clock::now() >= idle_from(notified, delay)) return IdleWait::Idle;
    }
  }

  // When an idle the notification reported counts. One that came well after
  // the delay had been held off by an idle inhibitor, whose release the
  // compositor counts from and does not tell: it is held that twentieth
  // more, so that it comes no earlier than the delay after the release.
  static Clock::time_point idle_from(const Notified& notified, std::chrono::milliseconds delay) {
    const auto twentieth = delay / 20;
    const Clock::time_point due = notified.counted_from + delay;
    return notified.idled_at > due + twentieth ? notified.idled_at + twentieth : due;
  }

  // Handles the events that come before `deadline`; false once the
  // connection is gone.
  bool dispatch_before(Clock::time_point deadline) {
    wl_display* display = display_.get();
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    wl_display_flush(display);
    pollfd connection{wl_display_get_fd(display), POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int ready = poll(&connection, 1, static_cast<int>(std::clamp<long long>(left, 0, 60'000)));
    if (ready <= 0) {
      wl_display_cancel_read(display);
      return ready == 0 || errno == EINTR;
    }
    return wl_display_read_events(display) >= 0 && wl_display_dispatch_pending(display) >= 0;
  }

  // In this order so that the compositor's objects go before the
  // connection they live on.
  Display display_;
  Registry registry_;
  Globals globals_;
};

bool names_a_display() {
  for (const char* name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<IdleSource> open_wayland_idle_source(std::string& why) {
  // Without a name libwayland would try "wayland-0", which on an X session
  // may be some other session's compositor.
  if (!names_a_display()) {
    why = "WAYLAND_DISPLAY is not set";
    return nullptr;
  }
  Display display(wl_display_connect(nullptr));
  if (!display) {
    why = "cannot connect to the Wayland compositor";
    return nullptr;
  }
  Registry registry(wl_display_get_registry(display.get()));
  Globals globals;
  wl_registry_add_listener(registry.get(), &registry_listener, &globals);
  if (wl_display_roundtrip(display.get()) < 0) {
    why = "the Wayland compositor closed the connection";
    return nullptr;
  }
  if (!globals.ext_notifier && !globals.kde_idle) {
    why = "the Wayland compositor offers neither ext-idle-notify-v1 nor org_kde_kwin_idle";
    return nullptr;
  }
  if (!globals.seat) {
    why = "the Wayland compositor has no seat";
    return nullptr;
  }
  // The ext protocol is the one kept up; KDE's only where it is alone.
  if (globals.ext_notifier) globals.kde_idle.reset();
  return std::make_unique<WaylandIdleSource>(std::move(display), std::move(registry), std::move(globals));
}

}  // namespace lum::idle

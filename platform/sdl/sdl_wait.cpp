// The backend's wait for input or the next timer: on X on the server's
// connection, elsewhere in SDL.
#include "platform/sdl/sdl_wait.h"

#include <poll.h>

#include <algorithm>
#include <climits>

#include "platform/sdl/sdl_backend.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <X11/Xlib.h>

namespace lum::platform::sdl {

bool held_already(_XDisplay* x) {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
         XEventsQueued(x, QueuedAlready) > 0;
}

bool connection_quiet(_XDisplay* x) {
  if (x == nullptr) return false;
  if (held_already(x)) return false;
  pollfd connection{ConnectionNumber(x), POLLIN, 0};
  return poll(&connection, 1, 0) == 0;
}

bool sleep_on_connection(_XDisplay* x, int wait_ms) {
  // The sleep itself ends at once when the server has sent something: no
  // look at the connection before it.
  if (held_already(x)) return true;
  pollfd connection{ConnectionNumber(x), POLLIN, 0};
  return poll(&connection, 1, wait_ms) != 0;
}

bool SdlBackend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  // No look at the display first: the platform has just read what there
  // was, and SDL's wait looks again before it sleeps.
  pointer_.sync();
  if (ended_) return false;
  if (!pending_.empty()) return true;
  // One reading of the clock: the deadline may pass between two.
  const std::uint64_t now = read_tick_ms();
  if (deadline_ms && *deadline_ms <= now) return true;
  const int wait_ms =
      wait_for_guard(deadline_ms ? int(std::min<std::uint64_t>(*deadline_ms - now, INT_MAX)) : -1, now);
  if (x_connection_ != nullptr)
    wait_on_server(wait_ms);
  else
    wait_in_sdl(wait_ms);
  return !ended_;
}

void SdlBackend::wait_on_server(int wait_ms) {
  quiet_at_ms_ = kNever;
  // A wakeup for the timer alone reads nothing; SDL's own upkeep (such as
  // keeping the desktop's screen saver away) still gets a look now and
  // then, and the guard when it is due.
  const bool stirred = sleep_on_connection(x_connection_, wait_ms);
  const std::uint64_t now = read_tick_ms();
  if (stirred || now >= last_pump_ms_ + kUpkeepMs || guard_due(now)) {
    pump();
    return;
  }
  // A sleep that ran its time found the connection quiet as a look would:
  // the timer's message that follows needs no look of its own.
  quiet_at_ms_ = now;
}

void SdlBackend::wait_in_sdl(int wait_ms) {
  if (wait_ms >= 0)
    SDL_WaitEventTimeout(nullptr, wait_ms);
  else
    SDL_WaitEvent(nullptr);
  pump();
}

}  // namespace lum::platform::sdl

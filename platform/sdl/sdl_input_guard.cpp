// The full-screen saver's hold on its screen on X: an x11::InputGuard fed
// with the server's own events. (Elsewhere the keyboard's focus alone
// tells: sdl_focus.cpp.)
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_native_window.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

void SdlBackend::start_guard() {
  if (options_.mode != WindowMode::FullScreen || x_connection_ == nullptr) return;
  std::vector<unsigned long> windows;
  for (SDL_Window* w : windows_.all()) {
    if (const NativeWindow n = native_window_of(w); n.kind == NativeWindow::Kind::X11) windows.push_back(n.x_window);
  }
  if (windows.empty()) return;
  // The server's events reach the guard as SDL reads them.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  guard_ = std::make_unique<x11::InputGuard>(x_connection_, windows);
}

void SdlBackend::pass_to_guard(const SDL_SysWMEvent& e) {
  if (guard_ && e.msg != nullptr && e.msg->subsystem == SDL_SYSWM_X11) guard_->look_at(e.msg->msg.x11.event);
}

void SdlBackend::keep_guard() {
  if (!guard_) return;
  guard_->upkeep(read_tick_ms());
  if (guard_->take_focus_loss()) take_focus_loss_as_input();
}

int SdlBackend::wait_for_guard(int wait_ms, std::uint64_t now_ms) const {
  if (!guard_) return wait_ms;
  const std::optional<std::uint64_t> due = guard_->next_upkeep_ms();
  if (!due) return wait_ms;
  const int guard_ms = *due <= now_ms ? 0 : int(std::min<std::uint64_t>(*due - now_ms, INT_MAX));
  return wait_ms < 0 ? guard_ms : std::min(wait_ms, guard_ms);
}

bool SdlBackend::guard_due(std::uint64_t now_ms) const {
  if (!guard_) return false;
  const std::optional<std::uint64_t> due = guard_->next_upkeep_ms();
  return due && *due <= now_ms;
}

}  // namespace lum::platform::sdl

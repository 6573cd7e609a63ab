// The full-screen saver's hold on its screen: on X through an
// x11::InputGuard fed with the server's own events, elsewhere through
// the keyboard focus alone.
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/sdl/sdl_backend.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

namespace {

unsigned long x_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace

void SdlBackend::start_guard() {
  if (options_.mode != WindowMode::FullScreen || x_connection_ == nullptr) return;
  std::vector<unsigned long> windows;
  for (const Output& o : windows_) {
    if (const unsigned long w = x_window_of(o.window); w != 0) windows.push_back(w);
  }
  if (windows.empty()) return;
  // The server's events reach the guard as SDL reads them.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  guard_ = std::make_unique<x11::InputGuard>(x_connection_, windows);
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

bool SdlBackend::focus_loss_is_input() const {
  return options_.mode == WindowMode::FullScreen && !(guard_ && guard_->holds_input());
}

void SdlBackend::on_focus_change(bool lost) {
  if (guard_) {
    // SDL has just let go of any grab of the connection's; the guard tells
    // a lost focus itself, from the server's own events.
    guard_->grabs_may_have_ended();
    return;
  }
  // Lost to another program, not to another of the saver's windows.
  if (lost && focus_loss_is_input() && SDL_GetKeyboardFocus() == nullptr) take_focus_loss_as_input();
}

void SdlBackend::take_focus_loss_as_input() {
  // Shift: a key every saver counts, that neither types nor moves anything
  // in the password prompt when that is open already.
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.virtual_key = VK_SHIFT;
  push(down);
  InputEvent up = down;
  up.kind = InputEvent::Kind::KeyUp;
  push(up);
}

}  // namespace lum::platform::sdl

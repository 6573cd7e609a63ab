// The desktop's keyboard focus: where nothing holds the keys over the
// full-screen saver, a loss counts as input; everywhere else it is told
// to the layer above, which moves its activation.
#include "platform/sdl/sdl_backend.h"

namespace lum::platform::sdl {

void SdlBackend::follow_keyboard_focus() {
  const std::optional<InputEvent::Kind> change = focus_.look(SDL_GetKeyboardFocus() != nullptr, focus_loss_is_input());
  if (!change) return;
  InputEvent e;
  e.kind = *change;
  // Ahead of the input still waiting: the activation moves as soon as the
  // focus is seen to have moved, before the windows hear more keys.
  pending_.push_first(e);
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
  pending_.push(down);
  InputEvent up = down;
  up.kind = InputEvent::Kind::KeyUp;
  pending_.push(up);
}

}  // namespace lum::platform::sdl

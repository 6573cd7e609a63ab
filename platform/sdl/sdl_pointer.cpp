#include "platform/sdl/sdl_pointer.h"

namespace lum::platform::sdl {

void PointerVisibility::note_taken(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const bool mouse = e.kind == Kind::MouseMove || e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp;
  const bool moved = e.kind != Kind::MouseMove || !initial_ || e.position.x != initial_->x ||
                     e.position.y != initial_->y;
  if (mouse && moved) held_hidden_ = false;  // shown or not as the program says, from now on
}

}  // namespace lum::platform::sdl

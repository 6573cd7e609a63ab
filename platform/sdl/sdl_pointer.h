// Whether the desktop shows the pointer.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"
#include "win16.h"

namespace lum::platform::sdl {

// The pointer is seen as the platform asks (ShowCursor, SetCursor), but
// over the full-screen saver not before the mouse is first used: pressed,
// or moved from where it stood as the saver appeared.
class PointerVisibility {
 public:
  void hold_hidden() { held_hidden_ = true; }
  void stands_at(POINT p) { initial_ = p; }
  void ask(bool visible) { shown_ = visible; }
  // The platform has taken `e`.
  void note_taken(const InputEvent& e);
  bool seen() const { return shown_ && !held_hidden_; }
  void sync() const { SDL_ShowCursor(seen() ? SDL_ENABLE : SDL_DISABLE); }

 private:
  bool shown_ = true;                // what the platform asks
  bool held_hidden_ = false;         // full screen: hidden until the mouse is first used
  std::optional<POINT> initial_;     // where the pointer stood when the saver opened
};

}  // namespace lum::platform::sdl

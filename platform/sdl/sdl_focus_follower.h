// The desktop's keyboard focus as the program hears of it, looked at after
// each look at the display: a loss that does not count as input already
// (sdl_focus.cpp) is told as InputEvent::Kind::FocusLost, and the focus
// coming back after it as FocusGained, for the layer above to move its
// activation. Looked at after the look, not as SDL tells each window's
// change: the focus going from one of the program's windows to another is
// no loss.
#pragma once

#include <optional>

#include "platform/backend/backend.h"

namespace lum::platform::sdl {

class FocusFollower {
 public:
  explicit FocusFollower(bool focused = false) : had_focus_(focused) {}

  // What the look that found the focus `focused` tells; `loss_is_input`
  // when a loss is input already.
  std::optional<InputEvent::Kind> look(bool focused, bool loss_is_input);

 private:
  bool had_focus_;
  bool lost_told_ = false;
};

}  // namespace lum::platform::sdl

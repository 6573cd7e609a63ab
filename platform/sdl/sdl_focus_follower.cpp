/*
 * Compares each focus reading with the one before; a return is told only after a told loss, so a
 * loss counted as input brings no FocusGained.
 */
#include "platform/sdl/sdl_focus_follower.h"

namespace lum::platform::sdl {

std::optional<InputEvent::Kind> FocusFollower::look(bool focused, bool loss_is_input) {
  std::optional<InputEvent::Kind> told;
  if (had_focus_ && !focused && !loss_is_input) {
    told = InputEvent::Kind::FocusLost;
    lost_told_ = true;
  } else if (!had_focus_ && focused && lost_told_) {
    told = InputEvent::Kind::FocusGained;
    lost_told_ = false;
  }
  had_focus_ = focused;
  return told;
}

}  // namespace lum::platform::sdl

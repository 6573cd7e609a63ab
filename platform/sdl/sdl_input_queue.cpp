/*
 * Holds input in order of arrival, with one flag tying the newest event to a character that may
 * follow; any later push clears it.
 */
#include "platform/sdl/sdl_input_queue.h"

namespace lum::platform::sdl {

void InputQueue::push(const InputEvent& e) {
  events_.push_back(e);
  awaits_text_ = false;
}

void InputQueue::push_awaiting_text(const InputEvent& key_down) {
  events_.push_back(key_down);
  awaits_text_ = true;
}

// The flag stays as it is: a key awaiting its character is still at the back, where give_character
// looks.
void InputQueue::push_first(const InputEvent& e) { events_.push_front(e); }

void InputQueue::give_character(unsigned char byte, char32_t foreign) {
  if (awaits_text_ && !events_.empty() && events_.back().kind == InputEvent::Kind::KeyDown) {
    events_.back().character = byte;
    events_.back().foreign_character = foreign;
  }
  awaits_text_ = false;
}

std::optional<InputEvent> InputQueue::take() {
  if (events_.empty()) return std::nullopt;
  InputEvent e = events_.front();
  events_.pop_front();
  if (events_.empty()) awaits_text_ = false;
  return e;
}

}  // namespace lum::platform::sdl

// The platform's input as the looks at the display made it, waiting to be
// read. A key pressed may still get the character it typed: SDL tells that
// in an event of its own, just after the key's.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/backend/backend.h"

namespace lum::platform::sdl {

class InputQueue {
 public:
  bool empty() const { return events_.empty(); }
  // Only a key waits, whose character may be the next thing SDL tells.
  bool only_key_awaiting_text() const { return events_.size() == 1 && awaits_text_; }

  void push(const InputEvent& e);
  // A key down whose character SDL may tell next.
  void push_awaiting_text(const InputEvent& key_down);
  // Ahead of everything waiting.
  void push_first(const InputEvent& e);

  bool awaits_text() const { return awaits_text_; }
  // The key just queued gets the character it typed (a key already taken
  // had its character made from its code); no more is awaited.
  void give_character(unsigned char byte, char32_t foreign);
  // A key the platform has no code for was pressed: the next character
  // SDL tells is not a queued key's.
  void await_no_text() { awaits_text_ = false; }

  std::optional<InputEvent> take();

 private:
  std::deque<InputEvent> events_;
  bool awaits_text_ = false;  // the last event queued is a key down that may get its character
};

}  // namespace lum::platform::sdl

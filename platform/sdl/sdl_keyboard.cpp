/*
 * Turns SDL key and text events into queue entries. A key down is pushed still awaiting its text,
 * so its text event has to come after it: the first character goes to the waiting key.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <vector>

#include "platform/kernel/text/typed_text.h"
#include "platform/sdl/key_map.h"

namespace lum::platform::sdl {

void queue_key(InputQueue& queue, const SDL_KeyboardEvent& key) {
  const int vk = virtual_key_of(key.keysym);
  if (vk == 0) {
    // Text that follows a key without a code must not land on an earlier key down.
    queue.await_no_text();
    return;
  }
  InputEvent k;
  k.kind = key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  k.virtual_key = vk;
  if (key.type == SDL_KEYDOWN)
    queue.push_awaiting_text(k);
  else
    queue.push(k);
}

void queue_text(InputQueue& queue, const SDL_TextInputEvent& text) {
  const std::vector<TypedCharacter> typed = typed_characters(text.text);
  if (typed.empty()) return;
  auto rest = typed.begin();
  // Two characters with a key waiting: the first completes that key, the second becomes a down and
  // up pair.
  if (queue.awaits_text()) {
    queue.give_character(rest->byte, rest->foreign);
    ++rest;
  }
  for (; rest != typed.end(); ++rest) {
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.character = rest->byte;
    down.foreign_character = rest->foreign;
    queue.push(down);
    InputEvent up;
    up.kind = InputEvent::Kind::KeyUp;
    queue.push(up);
  }
}

}  // namespace lum::platform::sdl

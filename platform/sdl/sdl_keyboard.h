// The desktop's keyboard as the platform's keys: SDL's key events by
// their virtual-key codes (key_map.h), each key down with the character it
// typed when SDL tells it next, and text that no key of its own brought
// (composed characters) as keys of their own.
#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_input_queue.h"

namespace lum::platform::sdl {

void queue_key(InputQueue& queue, const SDL_KeyboardEvent& key);
void queue_text(InputQueue& queue, const SDL_TextInputEvent& text);

}  // namespace lum::platform::sdl

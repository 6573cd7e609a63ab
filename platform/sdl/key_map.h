// Keys of SDL in the platform's terms: virtual-key codes as the Windows
// keyboard drivers give them. (Typed text: platform/kernel/text/typed_text.h.)
#pragma once

#include <SDL.h>


namespace lum::platform::sdl {

// The virtual-key code of a key; 0 for a key the platform has no code for.
// Letters and digits follow the layout (the key that types "a" is 'A'); the
// punctuation keys follow their place on the keyboard (the VK_OEM codes of a
// United States layout); the keypad's digits are VK_NUMPAD0..9 with Num Lock
// on and the cursor keys they carry with it off.
int virtual_key_of(const SDL_Keysym& key);

}  // namespace lum::platform::sdl

// Keys and typed text of SDL in the platform's terms: virtual-key codes as
// the Windows keyboard drivers give them, and characters of code page 1252.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace lum::platform::sdl {

// The virtual-key code of a key; 0 for a key the platform has no code for.
// Letters and digits follow the layout (the key that types "a" is 'A'); the
// punctuation keys follow their place on the keyboard (the VK_OEM codes of a
// United States layout); the keypad's digits are VK_NUMPAD0..9 with Num Lock
// on and the cursor keys they carry with it off.
int virtual_key_of(const SDL_Keysym& key);

// The code page 1252 text of UTF-8 text: every character that the code page
// has, in order; characters it lacks and malformed bytes are left out.
std::string cp1252_of_utf8(std::string_view utf8);

// The code page 1252 byte of one Unicode code point; 0 when it has none.
unsigned char cp1252_of(char32_t code_point);

}  // namespace lum::platform::sdl

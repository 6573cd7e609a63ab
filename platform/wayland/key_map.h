// Keys of the compositor's keyboard in the platform's terms: virtual-key
// codes as the Windows keyboard drivers give them, the same as the SDL
// backend's (platform/sdl/key_map.h) for the same key.
#pragma once

#include <cstdint>

namespace lum::platform::wayland {

// The virtual-key code of the key of Linux input code `code` (the
// compositor's key less 8) whose symbol on the layout's first level is
// `symbol` (an XKB keysym); 0 for a key the platform has no code for.
// Letters and digits follow the layout (the key that types "a" is 'A'); the
// punctuation keys follow their place on the keyboard (the VK_OEM codes of
// a United States layout); the keypad's digits are VK_NUMPAD0..9 with Num
// Lock on and the cursor keys they carry with it off.
int virtual_key_of(std::uint32_t code, std::uint32_t symbol, bool num_lock);

}  // namespace lum::platform::wayland

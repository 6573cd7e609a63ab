// Keys of the desktop as the platform's virtual-key codes.
#include <gtest/gtest.h>

#include "platform/sdl/key_map.h"
#include "win16.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::sdl::virtual_key_of;

// One row of the table. The scancode is the key's place on the board and sym is what the current
// layout types there, so a row can set the two against each other; the test copies both, with mod,
// into an SDL_Keysym and compares the result with want.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  // Only the keypad rows hang on this: keypad 5 is VK_NUMPAD5 with KMOD_NUM and VK_CLEAR without
  // it.
  Uint16 mod;
  // Letters and digits have their ASCII capital or digit as code; 0 means the platform has no code
  // for the key.
  int want;
};

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesThePlatformsCode) {
  const KeyCase& c = GetParam();
  // Zeroed first, so that the member not set below has a fixed value too.
  SDL_Keysym k{};
  k.scancode = c.scancode;
  k.sym = c.sym;
  k.mod = c.mod;
  EXPECT_EQ(virtual_key_of(k), c.want) << c.name;
}

// Rows where place and symbol disagree fix the order of the choice. The Q place typing a gives
// 'A', so a typed letter wins; the semicolon place typing 0xF6 falls back to the place and gives
// 0xBA; the 2 place typing 0xE9 still gives '2'.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMap,
    ::testing::Values(
        KeyCase{"a", SDL_SCANCODE_A, SDLK_a, 0, 'A'},
        KeyCase{"z with shift", SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT, 'Z'},
        KeyCase{"q where a French layout has a", SDL_SCANCODE_Q, SDLK_a, 0, 'A'},
        KeyCase{"a letter key typing a letter outside a-z", SDL_SCANCODE_SEMICOLON, 0xF6, 0, 0xBA},
        KeyCase{"0 of the top row", SDL_SCANCODE_0, SDLK_0, 0, '0'},
        KeyCase{"7 of the top row", SDL_SCANCODE_7, SDLK_7, 0, '7'},
        KeyCase{"top-row digit key typing no digit", SDL_SCANCODE_2, 0xE9, 0, '2'},
        KeyCase{"keypad 5, Num Lock on", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, VK_NUMPAD5},
        KeyCase{"keypad 5, Num Lock off", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, VK_CLEAR},
        KeyCase{"keypad 0, Num Lock off", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, VK_INSERT},
        KeyCase{"keypad point, Num Lock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
        KeyCase{"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, VK_RETURN},
        KeyCase{"F1", SDL_SCANCODE_F1, SDLK_F1, 0, VK_F1},
        KeyCase{"F12", SDL_SCANCODE_F12, SDLK_F12, 0, VK_F12},
        KeyCase{"left Alt", SDL_SCANCODE_LALT, SDLK_LALT, 0, VK_MENU},
        KeyCase{"right Control", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, VK_CONTROL},
        KeyCase{"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, VK_SHIFT},
        KeyCase{"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, VK_ESCAPE},
        KeyCase{"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, VK_RETURN},
        KeyCase{"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, VK_BACK},
        KeyCase{"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, VK_PRIOR},
        KeyCase{"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, VK_LEFT},
        KeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, VK_SPACE},
        KeyCase{"minus", SDL_SCANCODE_MINUS, SDLK_MINUS, 0, 0xBD},
        KeyCase{"slash", SDL_SCANCODE_SLASH, SDLK_SLASH, 0, 0xBF},
        KeyCase{"a key the platform has no code for", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0, 0}),
                         lum::test::ByCaseName{});

}  // namespace
}  // namespace lum::test

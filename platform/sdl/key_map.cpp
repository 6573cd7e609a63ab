/*
 * Translates an SDL key event into a Windows virtual key code. Letters and digits are taken first
 * from the symbol the layout gives; the rest goes by the key's place through the keypad, control
 * and punctuation tables in turn, where 0 means "not mine" and passes the key on. Letter and digit
 * places serve as a last resort, and a final 0 means no code was found.
 */
#include "platform/sdl/key_map.h"

#include <array>
#include <utility>

#include "win16.h"

namespace lum::platform::sdl {

namespace {

// The punctuation keys of a United States layout (VK_OEM_1 to VK_OEM_7 and
// the extra key of European keyboards), by their place.
constexpr int kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE,
              kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE,
              kOem102 = 0xE2;
// Keys of later keyboards, with the codes later versions of the platform gave them.
constexpr int kLeftWindows = 0x5B, kRightWindows = 0x5C, kApplications = 0x5D, kF13 = 0x7C;

int keypad_key(SDL_Scancode s, bool num_lock) {
  // Indexed by the digit; the first code is for Num Lock on, the second for Num Lock off.
  static constexpr std::array<std::pair<int, int>, 10> digits = {{
      {VK_NUMPAD0, VK_INSERT}, {VK_NUMPAD1, VK_END}, {VK_NUMPAD2, VK_DOWN}, {VK_NUMPAD3, VK_NEXT},
      {VK_NUMPAD4, VK_LEFT}, {VK_NUMPAD5, VK_CLEAR}, {VK_NUMPAD6, VK_RIGHT}, {VK_NUMPAD7, VK_HOME},
      {VK_NUMPAD8, VK_UP}, {VK_NUMPAD9, VK_PRIOR},
  }};
  // SDL numbers keypad 0 after keypad 9, so it cannot share the arithmetic below.
  if (s == SDL_SCANCODE_KP_0) return num_lock ? digits[0].first : digits[0].second;
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) {
    // Keypad 3 gives index 2 + 1 = 3: VK_NUMPAD3 with Num Lock, VK_NEXT (Page Down) without.
    const auto& d = digits[static_cast<std::size_t>(s - SDL_SCANCODE_KP_1 + 1)];
    return num_lock ? d.first : d.second;
  }
  switch (s) {
    case SDL_SCANCODE_KP_PERIOD: return num_lock ? VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
  }
}

// Goes by place, not by the printed character: on a German keyboard the key at the semicolon's
// place types an o with umlaut and still gives kOem1.
int punctuation_key(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_SEMICOLON: return kOem1;
    case SDL_SCANCODE_EQUALS: return kOemPlus;
    case SDL_SCANCODE_COMMA: return kOemComma;
    case SDL_SCANCODE_MINUS: return kOemMinus;
    case SDL_SCANCODE_PERIOD: return kOemPeriod;
    case SDL_SCANCODE_SLASH: return kOem2;
    case SDL_SCANCODE_GRAVE: return kOem3;
    case SDL_SCANCODE_LEFTBRACKET: return kOem4;
    case SDL_SCANCODE_BACKSLASH: return kOem5;
    case SDL_SCANCODE_RIGHTBRACKET: return kOem6;
    case SDL_SCANCODE_APOSTROPHE: return kOem7;
    case SDL_SCANCODE_NONUSBACKSLASH: return kOem102;
    default: return 0;
  }
}

int control_key(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return VK_F1 + (s - SDL_SCANCODE_F1);
  // The Windows codes run on from F12 to F13, but SDL's scancodes have a gap there, so each run
  // needs its own base. F14 gives 0x7C + 1 = 0x7D.
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return kF13 + (s - SDL_SCANCODE_F13);
  switch (s) {
    case SDL_SCANCODE_RETURN: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    // Left and right modifiers share one code, so callers cannot tell the sides apart from the
    // result.
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_LGUI: return kLeftWindows;
    case SDL_SCANCODE_RGUI: return kRightWindows;
    case SDL_SCANCODE_APPLICATION: return kApplications;
    case SDL_SCANCODE_HELP: return VK_HELP;
    default: return 0;
  }
}

}  // namespace

int virtual_key_of(const SDL_Keysym& key) {
  // The symbol follows the layout: on a French keyboard the key at the place of the American Q has
  // the symbol a and gives 'A'. Virtual key codes of letters are the capital letters themselves.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
  // Scancodes KP_1 to KP_0 are consecutive, so this range holds all ten keypad digits; they are
  // left to keypad_key, which looks at Num Lock.
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9 && !(key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_0))
    return '0' + (key.sym - SDLK_0);
  if (int vk = keypad_key(key.scancode, (key.mod & KMOD_NUM) != 0)) return vk;
  if (int vk = control_key(key.scancode)) return vk;
  if (int vk = punctuation_key(key.scancode)) return vk;
  // Letter and digit keys of other layouts that are not in their usual place.
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return 'A' + (key.scancode - SDL_SCANCODE_A);
  // A French top row types '&' at the place of 1 without Shift, so the symbol test above misses it
  // and the place gives '1'.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) return '1' + (key.scancode - SDL_SCANCODE_1);
  // SDL places 0 after 9, as on the keyboard, so it stands outside the run from 1 to 9.
  if (key.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace lum::platform::sdl

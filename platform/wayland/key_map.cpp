/*
 * Turns a key's Linux input code, its first-level keysym and the Num Lock state into a Windows
 * virtual-key code. The entry point goes by the symbol for letters and digits and by the key's
 * place for the rest, asking the keypad, control, punctuation and letter tables in turn. A lookup
 * answers 0 for a code it does not hold, which passes the key on to the next one. No state is
 * kept, so the same arguments give the same code.
 */
#include "platform/wayland/key_map.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <utility>

#include "win16.h"

namespace lum::platform::wayland {

namespace {

// The punctuation keys of a United States layout (VK_OEM_1 to VK_OEM_7 and
// the extra key of European keyboards), by their place.
constexpr int kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE,
              kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE,
              kOem102 = 0xE2;
// Keys of later keyboards, with the codes later versions of the platform gave them.
constexpr int kLeftWindows = 0x5B, kRightWindows = 0x5C, kApplications = 0x5D, kF13 = 0x7C;

int keypad_key(std::uint32_t code, bool num_lock) {
  // KEY_KP0 .. KEY_KP9 are not in order: each digit's code, then the
  // cursor key it carries.
  static constexpr std::array<std::pair<std::uint32_t, std::pair<int, int>>, 11> keys = {{
      {KEY_KP0, {VK_NUMPAD0, VK_INSERT}}, {KEY_KP1, {VK_NUMPAD1, VK_END}}, {KEY_KP2, {VK_NUMPAD2, VK_DOWN}},
      {KEY_KP3, {VK_NUMPAD3, VK_NEXT}}, {KEY_KP4, {VK_NUMPAD4, VK_LEFT}}, {KEY_KP5, {VK_NUMPAD5, VK_CLEAR}},
      {KEY_KP6, {VK_NUMPAD6, VK_RIGHT}}, {KEY_KP7, {VK_NUMPAD7, VK_HOME}}, {KEY_KP8, {VK_NUMPAD8, VK_UP}},
      {KEY_KP9, {VK_NUMPAD9, VK_PRIOR}}, {KEY_KPDOT, {VK_DECIMAL, VK_DELETE}},
  }};
  // Num Lock picks the column: KEY_KP7 gives VK_NUMPAD7 with it on and VK_HOME with it off.
  for (const auto& [key, vks] : keys)
    if (key == code) return num_lock ? vks.first : vks.second;
  switch (code) {
    // These keys mean the same whatever Num Lock says, and the keypad's Enter shares VK_RETURN
    // with the main one.
    case KEY_KPENTER: return VK_RETURN;
    case KEY_KPPLUS: return VK_ADD;
    case KEY_KPMINUS: return VK_SUBTRACT;
    case KEY_KPASTERISK: return VK_MULTIPLY;
    case KEY_KPSLASH: return VK_DIVIDE;
    default: return 0;
  }
}

int punctuation_key(std::uint32_t code) {
  switch (code) {
    case KEY_SEMICOLON: return kOem1;
    case KEY_EQUAL: return kOemPlus;
    case KEY_COMMA: return kOemComma;
    case KEY_MINUS: return kOemMinus;
    case KEY_DOT: return kOemPeriod;
    case KEY_SLASH: return kOem2;
    case KEY_GRAVE: return kOem3;
    case KEY_LEFTBRACE: return kOem4;
    case KEY_BACKSLASH: return kOem5;
    case KEY_RIGHTBRACE: return kOem6;
    case KEY_APOSTROPHE: return kOem7;
    case KEY_102ND: return kOem102;
    default: return 0;
  }
}

// The input codes are consecutive from F1 to F10 and again from F13 to F24, with F11 and F12 apart
// from both, so each run is counted from its own base. KEY_F15 gives 0x7C + 2 = 0x7E.
int function_key(std::uint32_t code) {
  if (code >= KEY_F1 && code <= KEY_F10) return VK_F1 + int(code - KEY_F1);
  if (code == KEY_F11) return VK_F1 + 10;
  if (code == KEY_F12) return VK_F1 + 11;
  if (code >= KEY_F13 && code <= KEY_F24) return kF13 + int(code - KEY_F13);
  return 0;
}

int control_key(std::uint32_t code) {
  if (int vk = function_key(code)) return vk;
  switch (code) {
    case KEY_ENTER: return VK_RETURN;
    case KEY_ESC: return VK_ESCAPE;
    case KEY_BACKSPACE: return VK_BACK;
    case KEY_TAB: return VK_TAB;
    case KEY_SPACE: return VK_SPACE;
    // Both sides fold into one code, so a caller cannot tell the left key from the right.
    case KEY_LEFTSHIFT: case KEY_RIGHTSHIFT: return VK_SHIFT;
    case KEY_LEFTCTRL: case KEY_RIGHTCTRL: return VK_CONTROL;
    case KEY_LEFTALT: case KEY_RIGHTALT: return VK_MENU;
    case KEY_CAPSLOCK: return VK_CAPITAL;
    case KEY_NUMLOCK: return VK_NUMLOCK;
    case KEY_SCROLLLOCK: return VK_SCROLL;
    case KEY_PAUSE: return VK_PAUSE;
    case KEY_SYSRQ: return VK_SNAPSHOT;
    case KEY_INSERT: return VK_INSERT;
    case KEY_DELETE: return VK_DELETE;
    case KEY_HOME: return VK_HOME;
    case KEY_END: return VK_END;
    case KEY_PAGEUP: return VK_PRIOR;
    case KEY_PAGEDOWN: return VK_NEXT;
    case KEY_LEFT: return VK_LEFT;
    case KEY_RIGHT: return VK_RIGHT;
    case KEY_UP: return VK_UP;
    case KEY_DOWN: return VK_DOWN;
    case KEY_LEFTMETA: return kLeftWindows;
    case KEY_RIGHTMETA: return kRightWindows;
    case KEY_COMPOSE: return kApplications;
    case KEY_HELP: return VK_HELP;
    default: return 0;
  }
}

// Letter and digit keys of other layouts that are not in their usual
// place: by the place they have on a United States keyboard.
int letter_or_digit_by_place(std::uint32_t code) {
  // A table, because input codes follow the rows of the keyboard and not the alphabet. The
  // characters serve as the virtual-key codes themselves.
  static constexpr std::array<std::pair<std::uint32_t, char>, 36> places = {{
      {KEY_A, 'A'}, {KEY_B, 'B'}, {KEY_C, 'C'}, {KEY_D, 'D'}, {KEY_E, 'E'}, {KEY_F, 'F'}, {KEY_G, 'G'},
      {KEY_H, 'H'}, {KEY_I, 'I'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'}, {KEY_M, 'M'}, {KEY_N, 'N'},
      {KEY_O, 'O'}, {KEY_P, 'P'}, {KEY_Q, 'Q'}, {KEY_R, 'R'}, {KEY_S, 'S'}, {KEY_T, 'T'}, {KEY_U, 'U'},
      {KEY_V, 'V'}, {KEY_W, 'W'}, {KEY_X, 'X'}, {KEY_Y, 'Y'}, {KEY_Z, 'Z'}, {KEY_0, '0'}, {KEY_1, '1'},
      {KEY_2, '2'}, {KEY_3, '3'}, {KEY_4, '4'}, {KEY_5, '5'}, {KEY_6, '6'}, {KEY_7, '7'}, {KEY_8, '8'},
      {KEY_9, '9'},
  }};
  for (const auto& [key, vk] : places)
    if (key == code) return vk;
  return 0;
}

bool on_keypad(std::uint32_t code) { return keypad_key(code, true) != 0; }

}  // namespace

int virtual_key_of(std::uint32_t code, std::uint32_t symbol, bool num_lock) {
  // Both cases of a letter give one code: XKB_KEY_c is 'A' + 2, which is 'C'.
  if (symbol >= XKB_KEY_a && symbol <= XKB_KEY_z) return 'A' + int(symbol - XKB_KEY_a);
  if (symbol >= XKB_KEY_A && symbol <= XKB_KEY_Z) return 'A' + int(symbol - XKB_KEY_A);
  // Without the keypad test, a keypad key whose symbol is a plain digit would come out as the
  // digit row's key and ignore Num Lock.
  if (symbol >= XKB_KEY_0 && symbol <= XKB_KEY_9 && !on_keypad(code)) return '0' + int(symbol - XKB_KEY_0);
  if (int vk = keypad_key(code, num_lock)) return vk;
  if (int vk = control_key(code)) return vk;
  if (int vk = punctuation_key(code)) return vk;
  // Reached by keys whose first-level symbol is no Latin letter or digit: on a French layout KEY_1
  // types an ampersand there and still becomes '1'.
  return letter_or_digit_by_place(code);
}

}  // namespace lum::platform::wayland

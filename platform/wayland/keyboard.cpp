/*
 * Turns a seat's key presses and releases into InputEvents by way of an xkbcommon keymap and the
 * state made from it. No key yields an event until a keymap has been taken in; modifier news then
 * keeps the state current, and presses and repeats share one path to the events. At most one key
 * is held for repeating. There is no timer here: the caller passes the clock in, asks for the next
 * deadline and comes back when it is due.
 */
#include "platform/wayland/keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel/text/typed_text.h"
#include "platform/wayland/key_map.h"

namespace lum::platform::wayland {

namespace {

// xkbcommon counts the keys as X did, 8 above the Linux input codes.
constexpr std::uint32_t kXkbOffset = 8;

InputEvent key_event(InputEvent::Kind kind, int vk) {
  InputEvent e;
  e.kind = kind;
  e.virtual_key = vk;
  return e;
}

}  // namespace

Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

void Keyboard::use_keymap(int fd, std::uint32_t size) {
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED || context_ == nullptr) return;
  // The text ends with its terminating zero within `size`.
  xkb_keymap* keymap = xkb_keymap_new_from_string(context_, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;
  // The old pair is let go after the new text has compiled, so a keymap that fails to compile
  // leaves the former one in use. The new state starts with no modifiers down.
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = xkb_state_new(keymap_);
}

void Keyboard::set_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                             std::uint32_t group) {
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void Keyboard::set_repeat(int rate, int delay_ms) {
  repeat_rate_ = rate;
  repeat_delay_ms_ = delay_ms;
  // Besides ending the repeat, this keeps a zero rate from reaching the division in repeat_due.
  if (rate <= 0) held_.reset();
}

int Keyboard::virtual_key(std::uint32_t key) const {
  // The symbol of the layout's first level, as SDL names a key by.
  const xkb_keycode_t code = key + kXkbOffset;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
  const xkb_keysym_t* symbols = nullptr;
  const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0,
                                                     &symbols);
  // A keymap without the modifier answers -1, which counts as off.
  const bool num_lock = xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_NUM, XKB_STATE_MODS_EFFECTIVE) > 0;
  return virtual_key_of(key, count > 0 ? symbols[0] : XKB_KEY_NoSymbol, num_lock);
}

void Keyboard::key_down(std::uint32_t key, std::deque<InputEvent>& out) const {
  const int vk = virtual_key(key);
  char text[64] = {};
  // A key that types nothing leaves text[0] at zero, and the test below drops it along with the
  // control characters.
  xkb_state_key_get_utf8(state_, key + kXkbOffset, text, sizeof text);
  // Control characters are no text: the platform makes them from the key.
  const auto first = static_cast<unsigned char>(text[0]);
  std::vector<TypedCharacter> typed;
  if (first >= 0x20 && first != 0x7F) typed = typed_characters(text);
  auto rest = typed.begin();
  if (vk != 0) {
    InputEvent down = key_event(InputEvent::Kind::KeyDown, vk);
    if (rest != typed.end()) {
      down.character = rest->byte;
      down.foreign_character = rest->foreign;
      ++rest;
    }
    out.push_back(down);
  }
  // Two characters on a key with a virtual key give KeyDown(vk, first), KeyDown(0, second),
  // KeyUp(0); without a virtual key, the first gets a pair of its own as well.
  for (; rest != typed.end(); ++rest) {
    InputEvent down = key_event(InputEvent::Kind::KeyDown, 0);
    down.character = rest->byte;
    down.foreign_character = rest->foreign;
    out.push_back(down);
    out.push_back(key_event(InputEvent::Kind::KeyUp, 0));
  }
}

void Keyboard::key(std::uint32_t key, bool down, std::uint64_t now_ms, std::deque<InputEvent>& out) {
  if (state_ == nullptr) return;
  if (!down) {
    if (held_ && held_->key == key) held_.reset();
    if (const int vk = virtual_key(key)) out.push_back(key_event(InputEvent::Kind::KeyUp, vk));
    return;
  }
  key_down(key, out);
  // The latest press takes over the repeat, and a key the keymap marks as not repeating ends it.
  if (repeat_rate_ > 0 && xkb_keymap_key_repeats(keymap_, key + kXkbOffset))
    held_ = Held{key, now_ms + std::uint64_t(repeat_delay_ms_)};
  else
    held_.reset();
}

std::optional<std::uint64_t> Keyboard::next_repeat_ms() const {
  if (!held_) return std::nullopt;
  return held_->next_ms;
}

void Keyboard::repeat_due(std::uint64_t now_ms, std::deque<InputEvent>& out) {
  if (!held_ || state_ == nullptr || now_ms < held_->next_ms) return;
  key_down(held_->key, out);
  // At 25 a second this is 1000 / 25 = 40 ms; a rate above 1000 would give 0 and is raised to 1. A
  // repeat due at 1000 but looked at on 1200 is next due at max(1040, 1201) = 1201.
  const std::uint64_t interval = std::max<std::uint64_t>(1000 / std::uint64_t(repeat_rate_), 1);
  // A late look repeats once, not for every interval it missed.
  held_->next_ms = std::max(held_->next_ms + interval, now_ms + 1);
}

}  // namespace lum::platform::wayland

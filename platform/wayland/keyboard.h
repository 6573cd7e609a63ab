// A seat's keyboard as the platform hears it: the compositor's keymap
// (xkbcommon) turning its keys into virtual keys and the characters they
// type, with the compositor's repeat of a key held down, as the SDL backend
// gives them: a key down carries the code page 1252 character it types
// (or the one that code page lacks), a character without a key of the
// platform's comes as a key down and up of its own, control characters
// are left for the platform to derive, and a key up carries none.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/backend/backend.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace lum::platform::wayland {

class Keyboard {
 public:
  Keyboard();
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The compositor's keymap, a text of `size` bytes in the file `fd` (which
  // this closes); a keymap that cannot be read leaves the keys unheard.
  void use_keymap(int fd, std::uint32_t size);
  void set_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  // Keys held down repeat after `delay_ms`, `rate` times a second (0: never).
  void set_repeat(int rate, int delay_ms);

  // The compositor's key `key` (a Linux input code) went down or up at
  // `now_ms` of the tick clock: the platform's events for it, at the end
  // of `out`.
  void key(std::uint32_t key, bool down, std::uint64_t now_ms, std::deque<InputEvent>& out);
  // The keyboard's focus left: a key held no longer repeats.
  void stop_repeat() { held_.reset(); }
  // When the held key repeats next; none when no key repeats.
  std::optional<std::uint64_t> next_repeat_ms() const;
  // The repeats due by `now_ms`, at the end of `out`.
  void repeat_due(std::uint64_t now_ms, std::deque<InputEvent>& out);

 private:
  void key_down(std::uint32_t key, std::deque<InputEvent>& out) const;
  int virtual_key(std::uint32_t key) const;

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int repeat_rate_ = 25;
  int repeat_delay_ms_ = 600;
  struct Held {
    std::uint32_t key = 0;
    std::uint64_t next_ms = 0;
  };
  std::optional<Held> held_;
};

}  // namespace lum::platform::wayland

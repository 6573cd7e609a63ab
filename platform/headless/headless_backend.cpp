/*
 * Keeps a queue of scripted events in time order and a tick count that moves only when told to.
 * The input methods build events and pass them to script, which stamps each with an absolute tick.
 * wait_for_input moves the clock to the next stamp or the deadline but takes nothing from the
 * queue; read_input then hands out the front event once its tick has come. The wall clock is
 * worked out from the same tick count, so the two move together.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/backend/civil_date.h"
#include "platform/kernel/text/typed_text.h"

namespace lum::platform::headless {

// The fields read as a UTC clock's: the same calendar, and no zone to
// shift them.
WallClockReading add_milliseconds(const WallClockReading& start, std::uint64_t ms) {
  const std::int64_t start_day = days_from_civil({start.year, start.month, start.day});
  const std::int64_t start_ms = ((start_day * 24 + start.hour) * 60 + start.minute) * 60000LL +
                                start.second * 1000LL + start.hundredths * 10LL;
  // With a start at 50 hundredths, 1239 ms more makes 500 + 1239 = 1739: one whole second and 73
  // hundredths. The odd 9 ms are dropped from the reading but do not add up, since read_wall_clock
  // counts from the fixed start each time.
  const WholeAndRest second = split_down(start_ms + static_cast<std::int64_t>(ms), 1000);
  return utc_reading(second.whole, static_cast<int>(second.rest / 10));
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(options), now_(options.start_tick_ms), wall_base_tick_(options.start_tick_ms) {}

void HeadlessBackend::advance(std::uint64_t ms) { now_ += ms; }

void HeadlessBackend::set_wall_clock(const WallClockReading& reading) {
  options_.start_wall_clock = reading;
  // Without the new base, the time already run would be added to the new reading: set at tick 5000
  // after a start at 0, it would show five seconds too many.
  wall_base_tick_ = now_;
}

WallClockReading HeadlessBackend::read_wall_clock() const {
  return add_milliseconds(options_.start_wall_clock, now_ - wall_base_tick_);
}

void HeadlessBackend::present(const ScreenImage& /*screen*/, std::span<const RECT> /*changed*/) { ++presents_; }

bool HeadlessBackend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  std::optional<std::uint64_t> next;
  if (!script_.empty()) next = script_.front().at;
  if (deadline_ms) next = next ? std::min(*next, *deadline_ms) : *deadline_ms;
  if (!next) return false;
  // An event exactly at the end still happens: with the end at 1000, one at 1000 is reached, while
  // one at 1001 stops the clock at 1000 and stays queued for a longer run.
  if (end_ && *next > *end_) {
    // advance ignores the end and may have passed it already; the clock must not go back.
    now_ = std::max(now_, *end_);
    return false;
  }
  now_ = std::max(now_, *next);
  return true;
}

std::optional<InputEvent> HeadlessBackend::read_input() {
  if (script_.empty() || script_.front().at > now_) return std::nullopt;
  InputEvent e = script_.front().event;
  // monitors() gives the old list until the event is read, even when its tick has passed.
  if (e.kind == InputEvent::Kind::MonitorsChanged) options_.monitors = script_.front().monitors;
  script_.pop_front();
  return e;
}

void HeadlessBackend::script(std::uint64_t after_ms, const InputEvent& e) {
  // At tick 100, delays of 50 and then 20 give 150 and 170. Taking the later of now and the last
  // stamp keeps the queue sorted, which wait_for_input and read_input need as they look only at
  // the front.
  const std::uint64_t base = script_.empty() ? now_ : std::max(now_, script_.back().at);
  script_.push_back(Scripted{base + after_ms, e, {}});
}

void HeadlessBackend::change_monitors(std::vector<RECT> monitors, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::MonitorsChanged;
  script(after_ms, e);
  // Must follow script, which has just put this event at the back.
  script_.back().monitors = std::move(monitors);
}

void HeadlessBackend::key_down(int virtual_key, unsigned char character, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.virtual_key = virtual_key;
  e.character = character;
  script(after_ms, e);
}

void HeadlessBackend::key_up(int virtual_key, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyUp;
  e.virtual_key = virtual_key;
  script(after_ms, e);
}

void HeadlessBackend::press_key(int virtual_key, std::uint64_t after_ms) {
  key_down(virtual_key, 0, after_ms);
  key_up(virtual_key, 0);
}

void HeadlessBackend::type_text(std::string_view text, std::uint64_t after_ms) {
  bool first = true;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Stays 0 for punctuation and accented letters, which then arrive by their character alone.
    int vk = 0;
    if (std::isalpha(c) != 0 && c < 0x80) vk = std::toupper(c);
    else if (std::isdigit(c) != 0) vk = c;
    else if (c == ' ') vk = 0x20;
    else if (c == '\r' || c == '\n') vk = 0x0D;
    // A line feed is typed as a carriage return, so "\r\n" presses Enter twice. Only the first key
    // carries the delay; the rest share its tick.
    key_down(vk, c == '\n' ? '\r' : c, first ? after_ms : 0);
    key_up(vk, 0);
    first = false;
  }
}

void HeadlessBackend::type_utf8(std::string_view utf8, std::uint64_t after_ms) {
  bool first = true;
  for (const TypedCharacter& c : typed_characters(utf8)) {
    if (c.byte != 0) {
      type_text(std::string(1, static_cast<char>(c.byte)), first ? after_ms : 0);
    } else {
      InputEvent down;
      down.kind = InputEvent::Kind::KeyDown;
      down.foreign_character = c.foreign;
      script(first ? after_ms : 0, down);
      key_up(0, 0);
    }
    first = false;
  }
}

void HeadlessBackend::move_mouse(int x, int y, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = POINT{x, y};
  script(after_ms, e);
}

void HeadlessBackend::button_down(InputEvent::Button button, int x, int y, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::ButtonDown;
  e.button = button;
  e.position = POINT{x, y};
  script(after_ms, e);
}

void HeadlessBackend::button_up(InputEvent::Button button, int x, int y, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::ButtonUp;
  e.button = button;
  e.position = POINT{x, y};
  script(after_ms, e);
}

void HeadlessBackend::lose_focus(std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::FocusLost;
  script(after_ms, e);
}

void HeadlessBackend::regain_focus(std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::FocusGained;
  script(after_ms, e);
}

void HeadlessBackend::click(InputEvent::Button button, int x, int y, std::uint64_t after_ms) {
  button_down(button, x, y, after_ms);
  button_up(button, x, y, 0);
}

}  // namespace lum::platform::headless

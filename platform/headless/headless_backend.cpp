#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/kernel/text/typed_text.h"

namespace lum::platform::headless {

namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's days_from_civil).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

WallClockReading add_milliseconds(const WallClockReading& start, std::uint64_t ms) {
  const std::int64_t start_ms =
      ((days_from_civil(start.year, static_cast<unsigned>(start.month), static_cast<unsigned>(start.day)) * 24 +
        start.hour) * 60 + start.minute) * 60000LL +
      start.second * 1000LL + start.hundredths * 10LL;
  const std::int64_t t = start_ms + static_cast<std::int64_t>(ms);
  const std::int64_t day = t >= 0 ? t / 86400000 : (t - 86399999) / 86400000;
  const std::int64_t in_day = t - day * 86400000;
  WallClockReading r;
  civil_from_days(day, r.year, r.month, r.day);
  r.hour = static_cast<int>(in_day / 3600000);
  r.minute = static_cast<int>(in_day / 60000 % 60);
  r.second = static_cast<int>(in_day / 1000 % 60);
  r.hundredths = static_cast<int>(in_day / 10 % 100);
  r.weekday = static_cast<int>(((day % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return r;
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : options_(options), now_(options.start_tick_ms), wall_base_tick_(options.start_tick_ms) {}

void HeadlessBackend::advance(std::uint64_t ms) { now_ += ms; }

void HeadlessBackend::set_wall_clock(const WallClockReading& reading) {
  options_.start_wall_clock = reading;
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
  if (end_ && *next > *end_) {
    now_ = std::max(now_, *end_);
    return false;
  }
  now_ = std::max(now_, *next);
  return true;
}

std::optional<InputEvent> HeadlessBackend::read_input() {
  if (script_.empty() || script_.front().at > now_) return std::nullopt;
  InputEvent e = script_.front().event;
  if (e.kind == InputEvent::Kind::MonitorsChanged) options_.monitors = script_.front().monitors;
  script_.pop_front();
  return e;
}

void HeadlessBackend::script(std::uint64_t after_ms, const InputEvent& e) {
  const std::uint64_t base = script_.empty() ? now_ : std::max(now_, script_.back().at);
  script_.push_back(Scripted{base + after_ms, e, {}});
}

void HeadlessBackend::change_monitors(std::vector<RECT> monitors, std::uint64_t after_ms) {
  InputEvent e;
  e.kind = InputEvent::Kind::MonitorsChanged;
  script(after_ms, e);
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
    int vk = 0;
    if (std::isalpha(c) != 0 && c < 0x80) vk = std::toupper(c);
    else if (std::isdigit(c) != 0) vk = c;
    else if (c == ' ') vk = 0x20;
    else if (c == '\r' || c == '\n') vk = 0x0D;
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

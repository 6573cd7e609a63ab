// The headless backend: a screen in memory of any size and kind, a virtual
// clock that only moves when the test (or the program's waiting) moves it,
// and input that tests script at screen coordinates and virtual times.
//
// When the program waits (GetMessage with nothing to do), the clock jumps
// to the next scripted input or the next timer, whichever comes first, but
// never past the end of the run the test allowed (run_for / run_until);
// with nothing left to come before that end, the wait reports that the run
// is over and the program's message loop sees the quit message.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"

namespace lum::platform::headless {

struct HeadlessOptions {
  ScreenFormat screen{};                // 1024 by 768, 8 bits
  std::uint64_t start_tick_ms = 0;      // GetTickCount at the start
  // The virtual computer keeps its clock in UTC: the saver's zone comes from
  // TZ or the host, never from this clock.
  WallClockReading start_wall_clock{2024, 6, 21, 12, 0, 0, 0, 5};  // a Friday at noon
  // The monitors the screen spans (screen coordinates); none: the whole
  // screen is one.
  std::vector<RECT> monitors;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});

  // ---- The clock ----
  std::uint64_t now_ms() const { return now_; }
  // Moves the clock on (timers that fall due are taken by the next
  // GetMessage, once each).
  void advance(std::uint64_t ms);
  // The wall clock reads start_wall_clock plus the time the clock moved.
  void set_wall_clock(const WallClockReading& reading);
  WallClockReading read_wall_clock() const;

  // ---- How long the program may run ----
  // The program's waits may move the clock up to now + ms (or to the
  // absolute tick); beyond, the run ends. With no end the run ends only when
  // nothing (input or timer) is left to come.
  void run_for(std::uint64_t ms) { end_ = now_ + ms; }
  void run_until(std::uint64_t tick_ms) { end_ = tick_ms; }
  void run_without_end() { end_.reset(); }

  // ---- Input ----
  // Each event happens `after_ms` after the previous scripted one (or after
  // now, for the first one still waiting).
  void key_down(int virtual_key, unsigned char character = 0, std::uint64_t after_ms = 0);
  void key_up(int virtual_key, std::uint64_t after_ms = 0);
  void press_key(int virtual_key, std::uint64_t after_ms = 0);  // down and up
  // Bytes of code page 1252, each a key with its character.
  void type_text(std::string_view text, std::uint64_t after_ms = 0);
  // UTF-8 as a desktop's keyboard gives it: each character the code page
  // has as its byte, each it lacks as a key that types that character.
  void type_utf8(std::string_view utf8, std::uint64_t after_ms = 0);
  void move_mouse(int x, int y, std::uint64_t after_ms = 0);
  void button_down(InputEvent::Button button, int x, int y, std::uint64_t after_ms = 0);
  void button_up(InputEvent::Button button, int x, int y, std::uint64_t after_ms = 0);
  void click(InputEvent::Button button, int x, int y, std::uint64_t after_ms = 0);
  // The desktop's keyboard focus going to another program, and coming back.
  void lose_focus(std::uint64_t after_ms = 0);
  void regain_focus(std::uint64_t after_ms = 0);
  // The monitors becoming `monitors`, reported as a change when it happens.
  void change_monitors(std::vector<RECT> monitors, std::uint64_t after_ms = 0);

  // ---- What the platform told the backend ----
  int present_count() const { return presents_; }
  std::optional<POINT> last_pointer_move() const { return pointer_moved_to_; }
  bool pointer_visible() const { return pointer_visible_; }
  int beeps() const { return beeps_; }

  // ---- Backend ----
  WallClockReading read_utc_clock() override { return read_wall_clock(); }
  std::uint64_t read_tick_ms() override { return now_; }
  ScreenFormat screen_format() override { return options_.screen; }
  std::vector<RECT> monitors() override { return options_.monitors; }
  void present(const ScreenImage& screen, std::span<const RECT> changed) override;
  bool wait_for_input(std::optional<std::uint64_t> deadline_ms) override;
  std::optional<InputEvent> read_input() override;
  void move_pointer(POINT screen_position) override { pointer_moved_to_ = screen_position; }
  void show_pointer(bool visible) override { pointer_visible_ = visible; }
  void beep() override { ++beeps_; }

 private:
  struct Scripted {
    std::uint64_t at = 0;
    InputEvent event;
    std::vector<RECT> monitors;  // for MonitorsChanged: the monitors from then on
  };
  void script(std::uint64_t after_ms, const InputEvent& e);

  HeadlessOptions options_;
  std::uint64_t now_ = 0;
  std::uint64_t wall_base_tick_ = 0;
  std::optional<std::uint64_t> end_;
  std::deque<Scripted> script_;
  int presents_ = 0;
  std::optional<POINT> pointer_moved_to_;
  bool pointer_visible_ = true;
  int beeps_ = 0;
};

// Local wall-clock fields `ms` milliseconds after `start` (proleptic
// Gregorian calendar, weekday recomputed).
WallClockReading add_milliseconds(const WallClockReading& start, std::uint64_t ms);

}  // namespace lum::platform::headless

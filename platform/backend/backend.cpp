#include "platform/backend/backend.h"

#include "platform/backend/civil_date.h"

#include <chrono>
#include <time.h>

#include <thread>

namespace lum::platform {

WallClockReading utc_reading(std::int64_t seconds, int hundredths) {
  const WholeAndRest days = split_down(seconds, 86400);
  const CivilDate date = civil_from_days(days.whole);
  WallClockReading r;
  r.year = static_cast<int>(date.year);
  r.month = date.month;
  r.day = date.day;
  r.hour = static_cast<int>(days.rest / 3600);
  r.minute = static_cast<int>(days.rest / 60 % 60);
  r.second = static_cast<int>(days.rest % 60);
  r.hundredths = hundredths;
  r.weekday = weekday_from_days(days.whole);
  return r;
}

// Counted from the clock's seconds, not by the C library, which would read
// TZ first (see library_zone.h).
WallClockReading Backend::read_utc_clock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return utc_reading(now.tv_sec, static_cast<int>(now.tv_nsec / 10000000));
}

std::uint64_t Backend::read_tick_ms() {
  // From the system's start, as Windows counts its ticks: programs started
  // at different moments see different counts (the saver seeds where its
  // map goes with it). The boot clock goes on while the machine sleeps, as
  // Windows' count does.
  timespec t{};
  if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000000u;
}

ScreenFormat Backend::screen_format() { return ScreenFormat{}; }

std::vector<RECT> Backend::monitors() { return {}; }

void Backend::show_screen(const ScreenImage& screen, std::span<const RECT> changed) {
  shown_ = screen;
  present(screen, changed);
}

void Backend::present(const ScreenImage&, std::span<const RECT>) {}

bool Backend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  if (!deadline_ms) return false;
  const std::uint64_t now = read_tick_ms();
  if (*deadline_ms > now) std::this_thread::sleep_for(std::chrono::milliseconds(*deadline_ms - now));
  return true;
}

std::optional<InputEvent> Backend::read_input() { return std::nullopt; }

void Backend::move_pointer(POINT) {}

void Backend::show_pointer(bool) {}

void Backend::beep() {}

InstanceClaim Backend::claim_display(std::string_view) { return {}; }

namespace {
std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> backend = std::make_unique<Backend>();
  return backend;
}

std::uint64_t& installs() {
  static std::uint64_t count = 0;
  return count;
}
}  // namespace

Backend& current_backend() { return *slot(); }

std::uint64_t backend_installs() { return installs(); }

std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next) {
  if (!next) next = std::make_unique<Backend>();
  next->shown_ = ScreenImage{};  // a backend put back is handed a new screen
  ++installs();
  std::unique_ptr<Backend> previous = std::move(slot());
  slot() = std::move(next);
  return previous;
}

}  // namespace lum::platform

#include "platform/backend/backend.h"

#include <chrono>
#include <time.h>

#include <ctime>
#include <thread>

namespace lum::platform {

namespace {

WallClockReading reading_of(const std::tm& t, int hundredths) {
  WallClockReading r;
  r.year = t.tm_year + 1900;
  r.month = t.tm_mon + 1;
  r.day = t.tm_mday;
  r.hour = t.tm_hour;
  r.minute = t.tm_min;
  r.second = t.tm_sec > 59 ? 59 : t.tm_sec;  // a leap second reads as :59
  r.hundredths = hundredths;
  r.weekday = t.tm_wday;
  return r;
}

}  // namespace

WallClockReading Backend::read_wall_clock() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return reading_of(local, 0);
}

WallClockReading Backend::read_utc_clock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  return reading_of(utc, static_cast<int>(now.tv_nsec / 10000000));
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

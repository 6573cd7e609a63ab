#include "platform/backend/backend.h"

#include <ctime>

namespace lum::platform {

WallClockReading Backend::read_wall_clock() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  WallClockReading r;
  r.year = local.tm_year + 1900;
  r.month = local.tm_mon + 1;
  r.day = local.tm_mday;
  r.hour = local.tm_hour;
  r.minute = local.tm_min;
  r.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  r.hundredths = 0;
  r.weekday = local.tm_wday;
  return r;
}

namespace {
std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> backend = std::make_unique<Backend>();
  return backend;
}
}  // namespace

Backend& current_backend() { return *slot(); }

std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next) {
  if (!next) next = std::make_unique<Backend>();
  std::unique_ptr<Backend> previous = std::move(slot());
  slot() = std::move(next);
  return previous;
}

}  // namespace lum::platform

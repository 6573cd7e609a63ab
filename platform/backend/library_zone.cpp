/*
 * Puts the given zone in TZ just long enough for tzset to load it, then restores the variable or
 * its absence.
 */
#include "platform/backend/library_zone.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace lum::platform {
namespace {

void set_library_zone(const char* tz) {
  const char* before = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  setenv("TZ", tz, 1);
  tzset();
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

}  // namespace

bool load_library_zone(const std::string& checked_tz) {
  set_library_zone(checked_tz.c_str());
  if (tzname[0] != nullptr && tzname[0][0] != '\0') return true;
  set_library_zone("UTC0");
  return false;
}

}  // namespace lum::platform

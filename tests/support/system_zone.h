// The computer's own zone played for a scope, for the tests of the saver's
// zone where TZ is not set.
#pragma once

#include <string>

#include "platform/kernel/clock/host_zone.h"

namespace lum::test {

// Plays a computer whose own zone is the zone file at `path` (none when no
// zone file is there) for a scope.
class ScopedSystemZone {
 public:
  explicit ScopedSystemZone(const std::string& path) : saved_(platform::system_zone_file()) {
    platform::set_system_zone_file(path);
  }
  ~ScopedSystemZone() { platform::set_system_zone_file(saved_); }
  ScopedSystemZone(const ScopedSystemZone&) = delete;
  ScopedSystemZone& operator=(const ScopedSystemZone&) = delete;

 private:
  std::string saved_;
};

}  // namespace lum::test

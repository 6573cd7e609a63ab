// LumOpenTimeZone and LumGetTimeZoneOffset over the GNU C library: the same
// zone database, rules and abbreviations that every other program on the
// computer shows.
//
// The library keeps one zone per process, read from TZ when tzset() runs;
// localtime_r() then converts without reading TZ again. So the zone is
// loaded once, with TZ briefly set to exactly what was chosen (a zone file
// that was checked to be one, a checked rule, or the computer's own file),
// and the environment is put back as the program found it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "platform/kernel/clock/host_zone.h"
#include "win16.h"

namespace lum::platform {

namespace {

// Longer values are no zone name or rule of any database.
const std::size_t kLongestValue = 1024;

std::string& system_zone_path() {
  static std::string path = "/etc/localtime";
  return path;
}

UINT loaded_kind = LUM_ZONE_UNKNOWN;

// A regular file that begins as every compiled zone file does ("TZif" and
// a version byte). Opened without waiting, so a FIFO or device is refused.
bool is_zone_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::array<char, 5> head{};
  const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && read(fd, head.data(), head.size()) == 5 &&
                  std::memcmp(head.data(), "TZif", 4) == 0 &&
                  (head[4] == '\0' || (head[4] >= '2' && head[4] <= '9'));
  close(fd);
  return ok;
}

// Where the library looks for a zone name: the folder TZDIR names, or the
// database's own.
std::string zone_file_of(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const char* dir = std::getenv("TZDIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") + "/" + name;
}

// The database name of the computer's zone file, when it is a link into the
// database ("Europe/Berlin"); else its path.
std::string system_zone_name(const std::string& path) {
  std::array<char, PATH_MAX> target{};
  const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
  if (n <= 0) return path;
  const std::string link(target.data(), static_cast<std::size_t>(n));
  const auto at = link.find("zoneinfo/");
  return at == std::string::npos ? link : link.substr(at + 9);
}

void load_library_zone(const std::string& tz) {
  const char* before = std::getenv("TZ");
  const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  setenv("TZ", tz.c_str(), 1);
  tzset();
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

void copy_name(LPSTR out, int size, const std::string& name) {
  if (out == nullptr || size <= 0) return;
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

UINT choose(LPCSTR tz, std::string& name) {
  if (tz == nullptr || *tz == '\0') {
    if (!is_zone_file(system_zone_path())) return LUM_ZONE_UNKNOWN;
    name = system_zone_name(system_zone_path());
    load_library_zone(":" + system_zone_path());
    return LUM_ZONE_SYSTEM;
  }
  const std::string value(tz);
  if (value.size() > kLongestValue) return LUM_ZONE_UNKNOWN;
  name = value;
  const std::string file = zone_file_of(value[0] == ':' ? value.substr(1) : value);
  if (value != ":" && is_zone_file(file)) {
    load_library_zone(":" + file);
    return LUM_ZONE_DATABASE;
  }
  if (value[0] != ':' && is_posix_zone_rule(tz)) {
    load_library_zone(value);
    return LUM_ZONE_RULES;
  }
  return LUM_ZONE_UNKNOWN;
}

}  // namespace

void set_system_zone_file(const std::string& path) { system_zone_path() = path; }
const std::string& system_zone_file() { return system_zone_path(); }

}  // namespace lum::platform

UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize) {
  std::string chosen = "UTC";
  lum::platform::loaded_kind = lum::platform::choose(tz, chosen);
  if (lum::platform::loaded_kind == LUM_ZONE_UNKNOWN) chosen = "UTC";
  lum::platform::copy_name(name, nameSize, chosen);
  return lum::platform::loaded_kind;
}

BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset) {
  if (offset == nullptr) return FALSE;
  *offset = LUMZONEOFFSET{0, FALSE, "UTC"};
  if (lum::platform::loaded_kind == LUM_ZONE_UNKNOWN) return FALSE;
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return FALSE;
  offset->bias = static_cast<LONG>(-local.tm_gmtoff);
  offset->daylight = local.tm_isdst > 0 ? TRUE : FALSE;
  lum::platform::copy_name(offset->abbreviation, LUM_ZONE_ABBREVIATION_SIZE,
                           local.tm_zone != nullptr ? local.tm_zone : "");
  return TRUE;
}

// LumOpenTimeZone and LumGetTimeZoneOffset over the GNU C library: the same
// zone database, rules and abbreviations that every other program on the
// computer shows.
//
// The library keeps one zone per process, read from TZ when tzset() runs;
// localtime_r() then converts without reading TZ again. So the zone is
// loaded once (see library_zone.h), with TZ briefly set to exactly what was
// chosen (a zone file that was checked to be a whole one, a checked rule,
// or the computer's own file), or UTC for any value not understood.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "platform/backend/library_zone.h"
#include "platform/kernel/clock/host_zone.h"
#include "platform/kernel/clock/zone_file.h"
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
std::string loaded_database_zone;

// Where the library looks for a zone name: the folder TZDIR names, or the
// database's own.
std::string zone_file_of(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return zone_database_folder() + "/" + name;
}

// The database's name for a zone named by its name or by its file's path:
// the part after "zoneinfo/", without the folders of the database's other
// forms ("posix/", "right/"); empty for a file outside the database.
std::string database_name_of(const std::string& name) {
  std::string zone = name;
  if (!zone.empty() && zone[0] == '/') {
    const auto at = zone.find("zoneinfo/");
    zone = at == std::string::npos ? std::string() : zone.substr(at + 9);
  }
  for (const char* form : {"posix/", "right/"}) {
    if (zone.rfind(form, 0) == 0) zone = zone.substr(std::strlen(form));
  }
  return zone;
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

void copy_name(LPSTR out, int size, const std::string& name) {
  if (out == nullptr || size <= 0) return;
  const std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

UINT choose(LPCSTR tz, std::string& name) {
  if (tz == nullptr || *tz == '\0') {
    const std::string& file = system_zone_path();
    if (!is_whole_zone_file(file) || !load_library_zone(":" + file)) return LUM_ZONE_UNKNOWN;
    name = system_zone_name(system_zone_path());
    loaded_database_zone = database_name_of(name);
    return LUM_ZONE_SYSTEM;
  }
  const std::string value(tz);
  if (value.size() > kLongestValue) return LUM_ZONE_UNKNOWN;
  name = value;
  const std::string file = zone_file_of(value[0] == ':' ? value.substr(1) : value);
  // A zone the library could not take after all counts as not understood.
  if (value != ":" && is_whole_zone_file(file)) {
    if (!load_library_zone(":" + file)) return LUM_ZONE_UNKNOWN;
    loaded_database_zone = database_name_of(value[0] == ':' ? value.substr(1) : value);
    return LUM_ZONE_DATABASE;
  }
  if (value[0] != ':' && is_posix_zone_rule(tz)) return load_library_zone(value) ? LUM_ZONE_RULES : LUM_ZONE_UNKNOWN;
  return LUM_ZONE_UNKNOWN;
}

}  // namespace

void set_system_zone_file(const std::string& path) { system_zone_path() = path; }
const std::string& chosen_database_zone() { return loaded_database_zone; }

std::string zone_database_folder() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}
const std::string& system_zone_file() { return system_zone_path(); }

}  // namespace lum::platform

UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize) {
  std::string chosen = "UTC";
  lum::platform::loaded_database_zone.clear();
  lum::platform::loaded_kind = lum::platform::choose(tz, chosen);
  if (lum::platform::loaded_kind == LUM_ZONE_UNKNOWN) {
    chosen = "UTC";
    lum::platform::load_library_zone("UTC0");
  }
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

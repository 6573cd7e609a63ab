// The computer's own zone as the C library keeps it: the zone file that
// LumOpenTimeZone reads when TZ is unset or empty. Tests point it elsewhere
// to play a machine set to another zone, or to one set to none.
#pragma once

#include <string>

namespace lum::platform {

// "/etc/localtime" until changed.
void set_system_zone_file(const std::string& path);
const std::string& system_zone_file();

// True when TZ (as given, with or without its leading ':') is in the POSIX
// form std offset [dst [offset] [,start[/time],end[/time]]].
bool is_posix_zone_rule(const char* value);

}  // namespace lum::platform

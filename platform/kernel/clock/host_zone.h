// The computer's own zone as the C library keeps it: the zone file that
// LumOpenTimeZone reads when TZ is unset or empty. Tests point it elsewhere
// to play a machine set to another zone, or to one set to none.
#pragma once

#include <string>

namespace lum::platform {

// "/etc/localtime" until changed.
void set_system_zone_file(const std::string& path);
const std::string& system_zone_file();

// The database's name of the zone LumOpenTimeZone chose last
// ("Europe/Berlin", whether TZ named it or the computer's zone file links to
// it); empty for a rule, for a zone file outside the database and for UTC
// taken in place of a value not understood.
const std::string& chosen_database_zone();

// The folder of the zone database: TZDIR's, or the system's.
std::string zone_database_folder();

// True when TZ (as given, with or without its leading ':') is in the POSIX
// form std offset [dst [offset] [,start[/time],end[/time]]].
bool is_posix_zone_rule(const char* value);

}  // namespace lum::platform

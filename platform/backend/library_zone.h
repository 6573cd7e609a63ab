// The C library's own zone, which its local-time conversions use.
//
// The library reads TZ on its first conversion of a time of any kind
// (gmtime_r too) and opens whatever file TZ names there and then, a pipe
// as well, on which it waits for ever. So it is never left to read TZ by
// itself: the platform hands it a zone it checked first (a whole zone file,
// a rule, UTC), and converts no time with it before that.
#pragma once

#include <string>

namespace lum::platform {

// Loads `checked_tz` (a TZ value the caller checked) as the library's
// zone; the environment is put back as the program found it. True when
// the library took it: a zone it could not read leaves it nameless, and
// then it is given UTC instead.
bool load_library_zone(const std::string& checked_tz);

}  // namespace lum::platform

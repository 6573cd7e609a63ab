// Whether a file is a whole compiled zone file (RFC 8536, "TZif"), as the
// C library needs one to take it: a regular file (opened without waiting,
// so that a pipe or a device is refused), its header and the counts it
// gives, and as many bytes as they say for the part the library reads,
// the 64-bit one of a file of version 2 or later, each transition naming
// a type it has and each type an abbreviation it has.
#pragma once

#include <string>

namespace lum::platform {

bool is_whole_zone_file(const std::string& path);

}  // namespace lum::platform

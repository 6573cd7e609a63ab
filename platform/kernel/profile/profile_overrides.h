// Values that this run reads in place of a profile file's own, without ever
// writing them to the file: a command line's options that have the last
// word over the settings a file holds (the xscreensaver hack's check boxes
// over control.ini), laid before the program first reads them.
#pragma once

#include <string_view>

#include "platform/kernel/profile/ini_document.h"

namespace lum::platform {

// From now on every read of `key` in `section` of the profile `file` (a
// bare name such as "control.ini", case ignored) gives `value`.
void override_profile_value(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value);

void forget_profile_overrides();

// Sets the overridden values of `file` in `document`, a copy just read.
void apply_profile_overrides(std::string_view file, IniDocument& document);

}  // namespace lum::platform

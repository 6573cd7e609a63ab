// The command-line options for the sky features beyond the saver's own map
// (twilight, the Moon's hemisphere, the Sun's mark, the user's place), shared
// by lumsnap and the xscreensaver hack. Like the hack's other options they
// have the last word over control.ini: each is laid over the file's value of
// its key, never written to the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lum::desktop {

// The control.ini keys the options set, with their values, in the order
// given.
struct SkyFlags {
  std::vector<std::pair<std::string, std::string>> values;
};

// `name` is the option without its leading dashes ("twilight",
// "moon-view"); a value, when the option takes one, is arguments[i + 1],
// and i then moves past it. Returns nullopt when `name` is none of these
// options, else "" when it was taken or a message naming the option and
// its bad value.
std::optional<std::string> take_sky_flag(std::string_view name, const std::vector<std::string>& arguments,
                                         std::size_t& i, SkyFlags& flags);

// Lays the options over control.ini's saver section (the program's
// resources must be registered: the file's and the section's names are
// read from them).
void override_sky_settings(const SkyFlags& flags);

// The lines of --help for these options, each indented as `indent` and the
// texts aligned at column `column`.
std::string sky_flags_help(std::size_t indent, std::size_t column);

}  // namespace lum::desktop

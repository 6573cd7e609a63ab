// The help topics the platform can show without a help viewer: pages of
// the system's own help files, by file name and context number.
#pragma once

#include <optional>
#include <string_view>

namespace lum::platform::user {

struct HelpPage {
  std::string_view window_title;  // the help file's title
  std::string_view heading;
  std::string_view body;          // paragraphs separated by blank lines
};

// The page of `help_file` (a path or a bare name, case ignored) for
// `context`; none when the platform does not have it.
std::optional<HelpPage> find_help_page(std::string_view help_file, unsigned long context);

}  // namespace lum::platform::user

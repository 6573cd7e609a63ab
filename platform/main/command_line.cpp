/*
 * Builds a Windows-style command line from separate arguments and checks the environment for a
 * display.
 */
#include "platform/main/command_line.h"

#include "platform/user/instance_lock.h"

namespace lum::desktop {

std::string command_line_of(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& a : arguments) {
    // An empty first argument has already left its two quotes, so the separator still follows it.
    if (!line.empty()) line += ' ';
    const bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
    if (quote) line += '"';
    line += a;
    if (quote) line += '"';
  }
  return line;
}

bool desktop_display_named() { return platform::display_variable() != nullptr; }

}  // namespace lum::desktop

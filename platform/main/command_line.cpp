#include "platform/main/command_line.h"

#include <cstdlib>

namespace lum::desktop {

std::string command_line_of(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& a : arguments) {
    if (!line.empty()) line += ' ';
    const bool quote = a.empty() || a.find_first_of(" \t") != std::string::npos;
    if (quote) line += '"';
    line += a;
    if (quote) line += '"';
  }
  return line;
}

bool desktop_display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace lum::desktop

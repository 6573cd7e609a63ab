#include "platform/main/hack_options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace lum::desktop {

const char kHackUsage[] =
    "usage: lumaterra-xscreensaver [--window-id N | --root] [--depth 1|4|8|32] [--no-moon]\n"
    "                              [--no-startup-screen]\n"
    "Draws the Lumaterra saver into an X window: the window named by --window-id or by\n"
    "XSCREENSAVER_WINDOW, the root window with --root, else a window of its own.\n";

std::optional<unsigned long> parse_window_id(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
    if (!ok) return std::nullopt;
  }
  errno = 0;
  const unsigned long id = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
  // X resource ids have 29 bits.
  if (errno != 0 || id == 0 || id > 0x1FFFFFFFUL) return std::nullopt;
  return id;
}

ParsedHackOptions parse_hack_options(const std::vector<std::string>& arguments, const char* xscreensaver_window) {
  HackOptions o;
  bool window_given = false;
  bool root = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string a = arguments[i];
    if (a.rfind("--", 0) == 0) a.erase(0, 1);  // one dash or two
    const bool has_value = i + 1 < arguments.size();
    if (a == "-window-id") {
      if (!has_value) return {std::nullopt, "--window-id needs a window id"};
      const auto id = parse_window_id(arguments[++i]);
      if (!id) return {std::nullopt, "not a window id: \"" + arguments[i] + "\""};
      o.window_id = *id;
      window_given = true;
    } else if (a == "-root") {
      root = true;
    } else if (a == "-depth") {
      if (!has_value) return {std::nullopt, "--depth needs 1, 4, 8 or 32"};
      const std::string& d = arguments[++i];
      if (d != "1" && d != "4" && d != "8" && d != "32")
        return {std::nullopt, "--depth must be 1, 4, 8 or 32, not \"" + d + "\""};
      o.depth = std::atoi(d.c_str());
    } else if (a == "-no-moon") {
      o.show_moon = false;
    } else if (a == "-no-startup-screen") {
      o.startup_screen = false;
    } else if (a == "-help" || a == "-h") {
      o.help = true;
    } else {
      return {std::nullopt, "unknown option \"" + arguments[i] + "\""};
    }
  }
  if (!window_given && xscreensaver_window != nullptr && *xscreensaver_window != '\0') {
    const auto id = parse_window_id(xscreensaver_window);
    if (!id) return {std::nullopt, std::string("XSCREENSAVER_WINDOW is not a window id: \"") + xscreensaver_window + "\""};
    o.window_id = *id;
    window_given = true;
  }
  if (window_given) {
    o.target = HackOptions::Target::WindowId;
  } else if (root) {
    o.target = HackOptions::Target::Root;
  }
  return {o, {}};
}

}  // namespace lum::desktop

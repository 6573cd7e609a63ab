/*
 * Reads the hack's command line into a HackOptions and puts its help text together. The parser
 * walks the arguments once, offers those it does not know to take_sky_flag, and settles the target
 * only after the walk, because the ways to name a window rank by kind and not by position. The
 * first bad argument ends the walk with a message and no options.
 */
#include "platform/main/hack_options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace lum::desktop {

namespace {

const char kHackUsageHead[] =
    "usage: lumaterra [--window-id N | --root] [--depth 1|4|8|32] [--no-moon]\n"
    "                 [--no-startup-screen] [--twilight] [--sun-mark] [--my-place]\n"
    "                 [--moon-view north|south|zone] [--place LAT,LON]\n"
    "       lumaterra --help | --version\n"
    "\n"
    "Draws the Lumaterra saver into an X window for xscreensaver: the window named by\n"
    "--window-id or by XSCREENSAVER_WINDOW, the root window with --root, else a\n"
    "window of its own. Options may start with one dash or two.\n"
    "\n"
    "  --window-id N        the window to draw into, 0x1a00003 or 27262979\n"
    "  --root               the root window\n"
    "  --depth BITS         the kind of screen: 1, 4, 8 (default) or 32 bits\n"
    "  --no-moon            no Moon on the map\n"
    "  --no-startup-screen  no start-up sign\n";

const char kHackUsageTail[] =
    "  -h, --help           this text\n"
    "  -V, --version        the version\n"
    "\n"
    "See lumaterra(6).\n";

}  // namespace

// The sky options' lines go between the two fixed parts. The 2 and 23 match those parts' layout:
// two blanks of indent, then descriptions from column 23 (2 + 13 for "--window-id N" + 8 blanks).
std::string hack_usage() { return std::string(kHackUsageHead) + sky_flags_help(2, 23) + kHackUsageTail; }

std::optional<unsigned long> parse_window_id(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty()) return std::nullopt;
  // Checked by hand because strtoul would accept leading blanks and a sign, and would stop quietly
  // at trailing letters. A bare "0x" is too short to count as hexadecimal and fails here on its x.
  for (char c : digits) {
    const bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
    if (!ok) return std::nullopt;
  }
  // strtoul sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure. As an example, "0x1a00003" is read as 1a00003 in base 16 and gives 27262979.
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
      // The next argument is taken as the value whatever it looks like, so "--window-id --root" is
      // refused as a bad id. A repeated option overwrites the earlier value.
      const auto id = parse_window_id(arguments[++i]);
      if (!id) return {std::nullopt, "not a window id: \"" + arguments[i] + "\""};
      o.window_id = *id;
      window_given = true;
    } else if (a == "-root") {
      root = true;
    } else if (a == "-depth") {
      if (!has_value) return {std::nullopt, "--depth needs 1, 4, 8 or 32"};
      const std::string& d = arguments[++i];
      // Comparing whole texts leaves atoi nothing it could misread; "08" is refused.
      if (d != "1" && d != "4" && d != "8" && d != "32")
        return {std::nullopt, "--depth must be 1, 4, 8 or 32, not \"" + d + "\""};
      o.depth = std::atoi(d.c_str());
    } else if (a == "-no-moon") {
      o.show_moon = false;
    } else if (a == "-no-startup-screen") {
      o.startup_screen = false;
    } else if (a == "-help" || a == "-h") {
      // The walk goes on, so a bad argument after --help still gives an error.
      o.help = true;
    } else if (a == "-version" || a == "-V") {
      o.version = true;
    } else if (const auto sky = take_sky_flag(std::string_view(a).substr(1), arguments, i, o.sky)) {
      if (!sky->empty()) return {std::nullopt, *sky};
    } else {
      return {std::nullopt, "unknown option \"" + arguments[i] + "\" (see --help)"};
    }
  }
  // Consulted only without --window-id, but ahead of --root: a malformed value is an error even
  // when --root was given.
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

// The command line of lumaterra, the xscreensaver hack, after the
// conventions of xscreensaver's hacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/main/sky_flags.h"

namespace lum::desktop {

struct HackOptions {
  enum class Target { OwnWindow, WindowId, Root };
  Target target = Target::OwnWindow;
  unsigned long window_id = 0;  // for Target::WindowId
  std::optional<int> depth;     // 1, 4, 8 or 32; none: LUMATERRA_DEPTH or 8
  bool show_moon = true;
  bool startup_screen = true;
  SkyFlags sky;  // the sky options given
  bool help = false;
  bool version = false;
};

struct ParsedHackOptions {
  std::optional<HackOptions> options;
  std::string error;
};

// `arguments` without the program's name; `xscreensaver_window` the value
// of XSCREENSAVER_WINDOW (nullptr: unset). Options may start with one dash
// or two. The window is, in this order: --window-id N (hexadecimal with 0x,
// or decimal), the XSCREENSAVER_WINDOW window, the root window with --root,
// else a window of the program's own.
ParsedHackOptions parse_hack_options(const std::vector<std::string>& arguments, const char* xscreensaver_window);

// A window id as xscreensaver and xwininfo write it: "0x1a00003" or
// "27262979".
std::optional<unsigned long> parse_window_id(const std::string& text);

// The hack's one name: its program, its settings file lumaterra.xml and its
// manual page lumaterra(6).
inline constexpr char kHackName[] = "lumaterra";

// The whole --help text.
std::string hack_usage();

}  // namespace lum::desktop

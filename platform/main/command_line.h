// The command line a Windows program receives, made from the arguments a
// Linux program is started with.
#pragma once

#include <string>
#include <vector>

namespace lum::desktop {

// The arguments after the program's name, joined by single blanks as a
// command shell passes them on; an argument that is empty or holds a blank
// or a tab is put in double quotes, so "/s" stays "/s" and a file name with
// blanks stays one word.
std::string command_line_of(const std::vector<std::string>& arguments);

// True when something can show windows: an X display or a Wayland one
// (DISPLAY or WAYLAND_DISPLAY set and not empty).
bool desktop_display_named();

}  // namespace lum::desktop

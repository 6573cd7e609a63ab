// The system menu of a window: its items and their states. The states
// decide which system commands the keyboard may give (Alt+F4 is the Close
// item) and which lines the menu on the screen shows grey
// (system_menu_popup.h).
#pragma once

#include "win16.h"

namespace lum::platform::user {

// True when the window's system menu has the command and it is neither
// grey nor disabled (a window without a menu of its own has the default).
bool system_command_enabled(HWND hwnd, UINT command);

void forget_system_menu(HWND hwnd);
void reset_system_menus();

}  // namespace lum::platform::user

// The system menu on the screen: the popup that a press on a window's
// system-menu box or Alt+Space opens below the box, as Windows 3.1 shows it,
// and the command chosen from it. Its window class is registered with the
// controls' (controls.h).
#pragma once

#include "win16.h"

namespace lum::platform::user {

// Shows the system menu of top-level `owner` and runs it until a command is
// chosen (it then reaches the owner as WM_SYSCOMMAND) or the menu is left
// with Escape, Alt or a press elsewhere, or when another window takes the
// mouse from it. `by_mouse`: a press on the box opened it, and a second
// press there within the double-click time is the double-click that closes
// the window.
void track_system_menu(HWND owner, bool by_mouse);

}  // namespace lum::platform::user

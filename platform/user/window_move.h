// Moving a top-level window as Windows 3.1's Move command and a drag on its
// caption do.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// Moves `hwnd` until it is placed. `by_drag`: a press on the caption began
// it, and the window follows the pointer until the button goes up. Else
// (the menu's Move) the arrow keys move it eight pixels and the mouse as
// far as the pointer goes, until Enter or a press; Escape, either way, puts
// it back where it was, and so does another window's taking of the mouse.
// The window stays on the screen.
void track_move(HWND hwnd, bool by_drag);

}  // namespace lum::platform::user

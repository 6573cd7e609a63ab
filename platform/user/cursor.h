// The mouse cursor: its position on the screen, its shape and its display
// count. The cursor is seen while the count is 0 or more and a shape is set.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// The arrow the platform starts with and gives dialogs and controls.
inline HCURSOR arrow_cursor() { return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(32512)); }

POINT cursor_position();
// Moves the cursor's record to where the mouse is now (clamped to the
// screen); true when it moved.
bool track_pointer(POINT screen_position);
void reset_cursor();

}  // namespace lum::platform::user

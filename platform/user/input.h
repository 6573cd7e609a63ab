// Input from the backend turned into the platform's messages: keys go to
// the focus window (WM_SYS... with Alt held, or to the active window when
// nothing has the focus), mouse messages to the capture or to the window
// under the cursor, after its WM_SETCURSOR; a second press soon enough and
// near enough on a CS_DBLCLKS window is a double click. The desktop's
// keyboard focus leaving and coming back moves the activation.
#pragma once

namespace lum::platform::user {

// Reads input events from the backend until one has made a message (or
// none is left), so that the key state is that of the input just taken.
void poll_input();
void reset_input();

}  // namespace lum::platform::user

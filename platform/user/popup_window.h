// The popups that a control opens over the windows while it tracks the
// mouse: the combo box's list and the system menu. Each is a bordered
// popup owned by the window it serves, above everything if that window is,
// that never takes the activation from it, and whose going puts back what
// it covered.
#pragma once

#include "platform/user/modal_tracking.h"
#include "win16.h"

namespace lum::platform::user {

// Registers a popup class: the bits under it saved, the arrow cursor.
void register_popup_class(const char* name, WNDPROC proc);

// A popup's answer to the messages other than its paint: its background
// erased in a system colour, and no activation by a press on it.
LRESULT popup_default_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int background);

// Where a popup of `size` goes: hanging from `below` or, where the screen
// ends first, standing on `above`; from `left`, moved in to lie on the
// screen.
POINT popup_place(LONG left, LONG below, LONG above, SIZE size);

// A popup of class `name` owned by `owner`, not shown yet, or nullptr.
HWND create_popup(const char* name, HWND owner, POINT at, SIZE size);

// Shows the popup without activating it, runs `mode` with the mouse held
// by the popup (run_tracking), then destroys the popup.
TrackEnd track_popup(HWND popup, HWND target, TrackingMode& mode);

}  // namespace lum::platform::user

// The active window, the keyboard focus and the mouse capture.
//
// Activating sends, in the platform's order: WM_NCACTIVATE (FALSE) and
// WM_ACTIVATE (WA_INACTIVE) to the window losing the activation, then
// WM_ACTIVATEAPP (TRUE) when the program had no active window, WM_NCACTIVATE
// (TRUE) and WM_ACTIVATE to the new one. A window that answers FALSE to
// WM_NCACTIVATE (FALSE) keeps the activation.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// Activates the top-level window of `hwnd` (nullptr: none); false when the
// active window refused to let go.
bool activate(HWND hwnd, WORD how);

// A window is going away or being hidden: hand the activation, focus and
// capture it holds to what remains.
void on_window_leaving(HWND hwnd);

// The desktop gave the keyboard to another program (`has_keyboard`
// false), or gave it back: the program loses its activation as when another
// task's window is activated, and the window that lost it so gets it back,
// unless it is gone or another was activated meanwhile.
void follow_desktop_focus(bool has_keyboard);

HWND active_window();
HWND focus_window();
HWND capture_window();

void reset_activation();

}  // namespace lum::platform::user

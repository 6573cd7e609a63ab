// Device contexts on windows: the part of a window that is on the screen,
// and the table of the contexts open on windows, which follow their
// windows while they are open.
#pragma once

#include "platform/user/region.h"
#include "win16.h"

namespace lum::platform::user {

// Subtracts from `region` the top-level windows with WS_VISIBLE stacked
// above `hwnd` (every one of them when `hwnd` is not in the stack).
void subtract_top_levels_above(HWND hwnd, Region& region);

// Opens a device context on the window's client area (or whole window)
// clipped to its visible part, optionally also to `clip` (screen).
HDC open_window_dc(HWND hwnd, bool client_only, const Region* clip);
void close_window_dc(HDC dc);

// Window contexts follow the windows around them while they are open, as on
// the platform: when a window is shown, hidden, moved or destroyed, every
// open context is clipped afresh.
void refresh_open_window_dcs();

}  // namespace lum::platform::user

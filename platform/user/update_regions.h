// What each window must repaint: its update region and whether its frame
// and background are due, the windows uncovered when one leaves, and the
// WM_PAINT that the queue makes from them.
#pragma once

#include "platform/user/message.h"
#include "win16.h"

namespace lum::platform::user {

// Adds `screen_area` (clipped to the window) to what the window must
// repaint; with `erase`, the background goes first. A part that touches the
// frame marks the frame for painting.
void invalidate_window(HWND hwnd, const RECT& screen_area, bool erase);
void invalidate_whole(HWND hwnd, bool erase);

// Paints the frame and the background of a window now if they are due
// (a window that was just shown or uncovered), and so for its children.
void paint_frame_and_background_now(HWND hwnd);

// A window is leaving `screen_area` (hidden, moved, destroyed): what it
// covered is repainted by the windows beneath, unless its saved bits can
// be put back.
void expose_beneath(HWND leaving, const RECT& screen_area);

// The first window (parents before children, top of the stack first) that
// has something to repaint and passes the filter.
HWND window_needing_paint(const MessageFilter& filter);

// A WM_PAINT was dispatched and its receiver never called BeginPaint: its
// update region is given up, so the queue does not turn into a loop.
void validate_if_unpainted(HWND hwnd);

}  // namespace lum::platform::user

// What each window may paint and what it must repaint: visible parts,
// update regions, device contexts, exposures and saved screen bits.
#pragma once

#include <vector>

#include "platform/user/message.h"
#include "platform/user/region.h"
#include "win16.h"

namespace lum::platform::user {

// The part of the window (or of its client area) that is on the screen:
// inside every ancestor's client area, less the windows stacked above it
// (top-level windows always; sibling children with WS_CLIPSIBLINGS), less
// its visible children with WS_CLIPCHILDREN. Screen coordinates.
Region visible_region(HWND hwnd, bool client_only);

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

// Screen bits under a CS_SAVEBITS window.
void save_bits_under(HWND hwnd);
bool restore_saved_bits(HWND hwnd);  // false when there were none
void discard_saved_bits(HWND hwnd);
void discard_saved_bits_over(const RECT& screen_area, HWND except);
// The pixels kept by windows above `hwnd` go stale where `hwnd` draws anew
// beneath them.
void discard_saved_bits_above(HWND hwnd, const RECT& screen_area);
void release_all_saved_bits();

// The first window (parents before children, top of the stack first) that
// has something to repaint and passes the filter.
HWND window_needing_paint(const MessageFilter& filter);

// A WM_PAINT was dispatched and its receiver never called BeginPaint: its
// update region is given up, so the queue does not turn into a loop.
void validate_if_unpainted(HWND hwnd);

// Opens a device context on the window's client area (or whole window)
// clipped to its visible part, optionally also to `clip` (screen).
HDC open_window_dc(HWND hwnd, bool client_only, const Region* clip);
void close_window_dc(HDC dc);

// Window contexts follow the windows around them while they are open, as on
// the platform: when a window is shown, hidden, moved or destroyed, every
// open context is clipped afresh.
void refresh_open_window_dcs();

}  // namespace lum::platform::user

// The screen bits kept under a CS_SAVEBITS window, put back when it goes
// instead of repainting what it covered.
#pragma once

#include "win16.h"

namespace lum::platform::user {

void save_bits_under(HWND hwnd);
bool restore_saved_bits(HWND hwnd);  // false when there were none
void discard_saved_bits(HWND hwnd);
// Saved bits go stale when a window beneath them changes shape.
void discard_saved_bits_over(const RECT& screen_area, HWND except);
// The pixels kept by windows above `hwnd` go stale where `hwnd` draws anew
// beneath them.
void discard_saved_bits_above(HWND hwnd, const RECT& screen_area);
void release_all_saved_bits();

}  // namespace lum::platform::user

// The caret: one per program, owned by the window that made it, drawn by
// inverting its rectangle. It does not blink: a steady caret keeps the
// screen the same from one picture to the next.
#pragma once

#include "win16.h"

namespace lum::platform::user {

// The owner is about to paint over its client area (the caret's pixels
// with it), or has just painted: the caret is drawn again if it shows.
void caret_painted_over(HWND hwnd);
void caret_redraw(HWND hwnd);

void forget_caret_of(HWND hwnd);  // the owner is being destroyed
void reset_caret();

}  // namespace lum::platform::user

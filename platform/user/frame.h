// The non-client part of a window as Windows 3.1 draws it on a VGA screen:
// a one-pixel border, the thick double line of a dialog frame, a caption
// with its system-menu box.
#pragma once

#include "win16.h"

namespace lum::platform::user {

struct FrameInsets {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  LONG caption = 0;  // rows of caption inside the top inset
};

FrameInsets frame_insets(DWORD style, DWORD ex_style);
RECT client_from_window(const RECT& window_rect, DWORD style, DWORD ex_style);

// WM_NCPAINT of DefWindowProc.
void paint_frame(HWND hwnd, bool active);

// WM_NCHITTEST of DefWindowProc (screen point).
LRESULT hit_test(HWND hwnd, POINT screen_point);

}  // namespace lum::platform::user

/*
 * Builds, places and runs the short-lived popups of other controls. A caller registers a class
 * once, gets a corner from popup_place, passes it to create_popup, which leaves the window hidden,
 * and hands the result to track_popup, which returns only when tracking has ended. The class's own
 * procedure does the painting and can pass other messages to popup_default_proc.
 */
#include "platform/user/popup_window.h"

#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/window.h"

namespace lum::platform::user {

void register_popup_class(const char* name, WNDPROC proc) {
  WNDCLASS wc{};
  // What the popup covers is put back as it was when it goes.
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = proc;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = name;
  register_class(wc, true);
}

LRESULT popup_default_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, int background) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      fill_color(reinterpret_cast<HDC>(wParam), client, background);
      return 1;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the window it serves stays active
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

POINT popup_place(LONG left, LONG below, LONG above, SIZE size) {
  LONG y = below;
  // On a screen 480 high, a popup 200 high with below 320 and above 300 would end at 520, so it
  // moves up to 100.
  if (y + size.cy > GetSystemMetrics(SM_CYSCREEN)) y = std::max<LONG>(0, above - size.cy);
  const LONG x = std::max<LONG>(0, std::min<LONG>(left, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  return POINT{x, y};
}

HWND create_popup(const char* name, HWND owner, POINT at, SIZE size) {
  const Window* w = find_window(owner);
  const DWORD ex_style = w != nullptr && is_topmost(*w) ? WS_EX_TOPMOST : 0;
  return CreateWindowEx(ex_style, name, "", WS_POPUP | WS_BORDER, at.x, at.y, size.cx, size.cy, owner, nullptr,
                        nullptr, nullptr);
}

TrackEnd track_popup(HWND popup, HWND target, TrackingMode& mode) {
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  const TrackEnd end = run_tracking(popup, target, mode);
  // Messages handled during tracking may already have destroyed the popup.
  if (IsWindow(popup)) DestroyWindow(popup);
  return end;
}

}  // namespace lum::platform::user

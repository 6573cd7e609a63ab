#include "host/def_saver_proc.h"

#include "host/password.h"
#include "render/saver_globals.h"

WORD CursorPosKnown = 0;
POINT FirstCursorPos = {0, 0};
WORD PromptActive = 0;

namespace {

// The greatest cursor movement, in pixels across plus pixels down, that
// does not end the saver.
const LONG kMovementAllowance = 3;

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT EndAttempt(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (PromptActive) return 0;
  PromptActive = 1;
  if (AskSaverPassword(SaverWindow)) {
    PostMessage(window, WM_CLOSE, 0, 0);
    return PassOn(window, message, wParam, lParam);
  }
  PromptActive = 0;
  SetFocus(window);
  if (message == WM_MOUSEMOVE) CursorPosKnown = 0;
  return PassOn(window, message, wParam, lParam);
}

// The position comes from the platform, never from lParam: the first
// movement after start only records it.
LRESULT MovementTest(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT now;
  GetCursorPos(&now);
  if (!CursorPosKnown) {
    FirstCursorPos = now;
    CursorPosKnown = 1;
    return PassOn(window, message, wParam, lParam);
  }
  LONG dx = now.x - FirstCursorPos.x;
  LONG dy = now.y - FirstCursorPos.y;
  if (dx < 0) dx = -dx;
  if (dy < 0) dy = -dy;
  if (dx + dy <= kMovementAllowance) return PassOn(window, message, wParam, lParam);
  return EndAttempt(window, message, wParam, lParam);
}

// After a click the cursor moves one pixel right of and above where it was,
// or left of and above it when the screen's corner held the first move back.
void NudgeCursor() {
  POINT start;
  GetCursorPos(&start);
  SetCursorPos(start.x + 1, start.y + 1);
  POINT moved;
  GetCursorPos(&moved);
  const BOOL heldBack = moved.x != start.x + 1 && moved.y != start.y + 1;
  SetCursorPos(heldBack ? start.x - 1 : start.x + 1, start.y - 1);
}

}  // namespace

LRESULT DefSaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return EndAttempt(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      NudgeCursor();
      return EndAttempt(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      return MovementTest(window, message, wParam, lParam);
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      if (wParam != 0) return PassOn(window, message, wParam, lParam);
      return MovementTest(window, message, wParam, lParam);
    case WM_NCACTIVATE:
      if (wParam != 0 || PromptActive) return PassOn(window, message, wParam, lParam);
      return 0;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return PassOn(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
      if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) return 0;
      return PassOn(window, message, wParam, lParam);
    case WM_DESTROY:
      PostQuitMessage(0);
      return PassOn(window, message, wParam, lParam);
  }
  return PassOn(window, message, wParam, lParam);
}

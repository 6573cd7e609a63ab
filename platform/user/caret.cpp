/*
 * Holds the program's one caret and draws it by inverting a rectangle, so that inverting again
 * restores the screen. That works while the drawn flag agrees with the pixels: a change takes the
 * caret off first, alters the record and draws it again if it shows.
 */
#include "platform/user/caret.h"

#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct Caret {
  HWND owner = nullptr;
  LONG width = 1;
  LONG height = 1;
  POINT at{0, 0};     // client coordinates of the owner
  // Calls to hide add up: after two HideCaret it takes two ShowCaret. A new caret starts at 1 and
  // needs one.
  int hidden = 1;     // made hidden; shown at 0
  bool drawn = false;  // its pixels are inverted on the screen now
};

Caret& caret() {
  static Caret c;
  return c;
}

void invert(const Caret& c) {
  HDC dc = GetDC(c.owner);
  if (dc == nullptr) return;
  const RECT r{c.at.x, c.at.y, c.at.x + c.width, c.at.y + c.height};
  InvertRect(dc, &r);
  ReleaseDC(c.owner, dc);
}

void undraw() {
  Caret& c = caret();
  if (!c.drawn) return;
  invert(c);
  c.drawn = false;
}

void draw_if_shown() {
  Caret& c = caret();
  if (c.drawn || c.hidden > 0 || c.owner == nullptr || !IsWindowVisible(c.owner)) return;
  invert(c);
  c.drawn = true;
}

}  // namespace

void caret_painted_over(HWND hwnd) {
  // Clears the flag without inverting: the paint replaces those pixels, and inverting them later
  // as if still drawn would leave a stray block.
  if (caret().owner == hwnd) caret().drawn = false;
}

void caret_redraw(HWND hwnd) {
  if (caret().owner == hwnd) draw_if_shown();
}

void forget_caret_of(HWND hwnd) {
  if (caret().owner == hwnd) caret() = Caret{};
}

void reset_caret() { caret() = Caret{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (find_window(hwnd) == nullptr) return FALSE;
  // Must come before the record is replaced, or the old caret's place is lost and its pixels stay
  // inverted.
  undraw();
  Caret& c = caret();
  c = Caret{};
  c.owner = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret(void) {
  undraw();
  caret() = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = caret();
  if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner)) return FALSE;
  // Stops at 0, so surplus calls are not saved up and the next HideCaret hides at once.
  if (c.hidden > 0) --c.hidden;
  draw_if_shown();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = caret();
  if (c.owner == nullptr || (hwnd != nullptr && hwnd != c.owner)) return FALSE;
  undraw();
  ++c.hidden;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = caret();
  if (c.owner == nullptr) return FALSE;
  undraw();
  c.at = POINT{x, y};
  draw_if_shown();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = caret().at;
  return TRUE;
}

UINT GetCaretBlinkTime(void) { return 530; }

// The button control as Windows 3.1 draws it: push buttons (the default
// one with a heavier border), check boxes and option buttons (automatic or
// not) and group boxes. A press with the mouse or the space bar shows the button pushed;
// the release over it clicks.
#include <string>

#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// What one button remembers between messages. Its kind, its text and whether it is disabled are
// not kept here but read from the Window on each use, so a change of style needs no copying.
// Message handlers change these fields and invalidate the button; the painting code only reads
// them.
struct ButtonState {
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool pushed = false;      // drawn pressed: the mouse or the space bar holds it
  bool mouse_down = false;  // the mouse pressed it and holds the capture
  bool focused = false;
};

// The kind is a number in the low four bits, not a set of flags, so it is compared whole: a style
// of 0x50000003 gives 3, BS_AUTOCHECKBOX.
DWORD kind_of(DWORD style) { return style & 0x0F; }
bool is_push(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }
bool is_check_box(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }
bool is_option_button(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The state is dereferenced untested, so `hwnd` must be a live button. The reference is to the
// stored state itself: writes through it last.
ButtonState& state_of(HWND hwnd) { return *control_state<ButtonState>(hwnd); }

// A window that is gone yields 0, which the callers read as an enabled BS_PUSHBUTTON.
DWORD style_of(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr ? w->style : 0;
}

bool enabled(HWND hwnd) { return (style_of(hwnd) & WS_DISABLED) == 0; }

// The axis whose ends are equal is widened to one pixel: from (5, 1) to (5, 9) fills the rectangle
// 5, 1, 6, 9.
void line(HDC dc, LONG x0, LONG y0, LONG x1, LONG y1, int color) {
  // Horizontal or vertical, end exclusive.
  fill_color(dc, RECT{x0, y0, x1 > x0 ? x1 : x0 + 1, y1 > y0 ? y1 : y0 + 1}, color);
}

// The rectangle the text takes when drawn in `area` with `format`.
RECT text_extent(HDC dc, const std::string& text, const RECT& area, UINT format) {
  RECT r = area;
  DrawText(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
  LONG width = r.right - r.left;
  LONG height = r.bottom - r.top;
  RECT placed = area;
  // Only DT_CENTER moves the text sideways, but it is centred vertically for every format. Text of
  // 40 by 13 in an area of 100 by 20 is placed at 30, 3, 70, 16 when centred.
  if ((format & DT_CENTER) != 0) {
    placed.left = area.left + (area.right - area.left - width) / 2;
  }
  placed.right = placed.left + width;
  placed.top = area.top + (area.bottom - area.top - height) / 2;
  placed.bottom = placed.top + height;
  return placed;
}

void draw_label(HDC dc, HWND hwnd, const RECT& area, UINT format, bool focus_box) {
  const Window* w = find_window(hwnd);
  ButtonState& s = state_of(hwnd);
  // The font is chosen before the text is measured, so that the measured place and the focus box
  // fit what is drawn.
  const FontChoice font{dc, s.font};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(enabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const RECT placed = text_extent(dc, w->text, area, format);
  RECT draw = placed;
  DrawText(dc, w->text.c_str(), -1, &draw, format);
  if (focus_box && s.focused) draw_focus_rect(dc, RECT{placed.left - 1, placed.top, placed.right + 1, placed.bottom});
}

// A push button: a black outline with its corners cut, a white bevel on
// the top and left and a grey one on the bottom and right (a single grey
// line on the top and left while pushed), the face in the button colour.
void paint_push(HDC dc, HWND hwnd, const RECT& client) {
  const ButtonState& s = state_of(hwnd);
  const bool is_default = kind_of(style_of(hwnd)) == BS_DEFPUSHBUTTON;
  // This fill also gives the four corner pixels their colour, since the outline below stops one
  // pixel short of each corner.
  FillRect(dc, &client, control_colors(hwnd, dc, kCtlColorButton));
  const LONG l = client.left, t = client.top, r = client.right, b = client.bottom;
  line(dc, l + 1, t, r - 1, t, COLOR_WINDOWFRAME);
  line(dc, l + 1, b - 1, r - 1, b - 1, COLOR_WINDOWFRAME);
  line(dc, l, t + 1, l, b - 1, COLOR_WINDOWFRAME);
  line(dc, r - 1, t + 1, r - 1, b - 1, COLOR_WINDOWFRAME);
  RECT face{l + 1, t + 1, r - 1, b - 1};
  // The second frame takes a pixel from each side of the face, and the bevel and label move in
  // with it: a client area of 80 by 24 has its face at 1, 1, 79, 23, or at 2, 2, 78, 22 for the
  // default button.
  if (is_default) {
    FrameRect(dc, &face, system_color_brush(COLOR_WINDOWFRAME));
    face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  fill_color(dc, face, COLOR_BTNFACE);
  RECT label = face;
  if (s.pushed) {
    line(dc, face.left, face.top, face.right, face.top, COLOR_BTNSHADOW);
    line(dc, face.left, face.top, face.left, face.bottom, COLOR_BTNSHADOW);
    // Moving the left and top by two but the right and bottom by one shifts the centred text by
    // one or two pixels, depending on how the halves round.
    label = RECT{label.left + 2, label.top + 2, label.right + 1, label.bottom + 1};
  } else {
    // Each pass draws one pixel of the bevel's thickness, and the second is shorter, so light and
    // dark meet along a diagonal. On a face 10 wide the top lines cover columns 0 to 8, then 0 to
    // 7. The diagonal pixels at the top right and bottom left keep the face colour.
    for (LONG i = 0; i < 2; ++i) {
      line(dc, face.left, face.top + i, face.right - 1 - i, face.top + i, COLOR_BTNHIGHLIGHT);
      line(dc, face.left + i, face.top, face.left + i, face.bottom - 1 - i, COLOR_BTNHIGHLIGHT);
      line(dc, face.left + 1 + i, face.bottom - 1 - i, face.right, face.bottom - 1 - i, COLOR_BTNSHADOW);
      line(dc, face.right - 1 - i, face.top + 1 + i, face.right - 1 - i, face.bottom, COLOR_BTNSHADOW);
    }
  }
  draw_label(dc, hwnd, label, DT_CENTER | DT_SINGLELINE | DT_VCENTER, true);
}

constexpr LONG kCheckSize = 12;
constexpr LONG kCheckGap = 4;

// A check box: a square with a black frame, white inside, crossed when
// checked; its frame doubles while it is pushed. The text follows it.
void paint_check_box(HDC dc, HWND hwnd, const RECT& client) {
  const ButtonState& s = state_of(hwnd);
  FillRect(dc, &client, control_colors(hwnd, dc, kCtlColorButton));
  // A client area 20 high puts the box 4 pixels down; one only 8 high gives -2, so the box
  // overhangs equally above and below.
  const LONG top = client.top + (client.bottom - client.top - kCheckSize) / 2;
  const RECT box{client.left, top, client.left + kCheckSize, top + kCheckSize};
  fill_color(dc, box, COLOR_WINDOW);
  const int ink = enabled(hwnd) ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT;
  FrameRect(dc, &box, system_color_brush(ink));
  if (s.pushed) {
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FrameRect(dc, &inner, system_color_brush(ink));
  }
  if (s.check != BST_UNCHECKED) {
    const COLORREF color = GetSysColor(ink);
    // Running from 1 to 10 keeps the cross off the outer frame. As the size is even, the two
    // strokes pass side by side in the middle, at columns 5 and 6, without sharing a pixel.
    for (LONG i = 1; i < kCheckSize - 1; ++i) {
      SetPixel(dc, box.left + i, box.top + i, color);
      SetPixel(dc, box.right - 1 - i, box.top + i, color);
    }
  }
  const RECT label{box.right + kCheckGap, client.top, client.right, client.bottom};
  draw_label(dc, hwnd, label, DT_LEFT | DT_SINGLELINE | DT_VCENTER, true);
}

// An option button: a round frame, white inside, with a black dot when
// chosen; its frame doubles while it is pushed. The text follows it.
void paint_option_button(HDC dc, HWND hwnd, const RECT& client) {
  const ButtonState& s = state_of(hwnd);
  FillRect(dc, &client, control_colors(hwnd, dc, kCtlColorButton));
  const LONG top = client.top + (client.bottom - client.top - kCheckSize) / 2;
  const RECT box{client.left, top, client.left + kCheckSize, top + kCheckSize};
  const COLORREF ink = GetSysColor(enabled(hwnd) ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT);
  const COLORREF inside = GetSysColor(COLOR_WINDOW);
  // Distances from the centre, in halves of a pixel, squared.
  const LONG outer = kCheckSize * kCheckSize;
  // The diameter of 12 pixels is a radius of 12 halves, so a rim one pixel thick starts beyond 10
  // halves (100 squared) and the pushed one beyond 8 (64).
  const LONG rim = (kCheckSize - (s.pushed ? 4 : 2)) * (kCheckSize - (s.pushed ? 4 : 2));
  const LONG dot = (kCheckSize / 2) * (kCheckSize / 2);
  for (LONG y = 0; y < kCheckSize; ++y) {
    for (LONG x = 0; x < kCheckSize; ++x) {
      // Measuring from pixel centres gives odd distances from -11 to 11, symmetric about the
      // middle. Pixel (0, 5) has d = 121 + 1 = 122, which is rim; (1, 5) has 82, rim only while
      // pushed; (3, 5) has 26, within the dot's 36.
      const LONG dx = 2 * x + 1 - kCheckSize;
      const LONG dy = 2 * y + 1 - kCheckSize;
      const LONG d = dx * dx + dy * dy;
      // Pixels outside the circle, such as the corner with d = 242, keep the background filled
      // above.
      if (d > outer) continue;
      const bool black = d > rim || (s.check != BST_UNCHECKED && d <= dot);
      SetPixel(dc, box.left + x, box.top + y, black ? ink : inside);
    }
  }
  const RECT label{box.right + kCheckGap, client.top, client.right, client.bottom};
  draw_label(dc, hwnd, label, DT_LEFT | DT_SINGLELINE | DT_VCENTER, true);
}

// A group box: a black frame whose top line runs through the middle of the
// title, the title on the dialog's background.
void paint_group_box(HDC dc, HWND hwnd, const RECT& client) {
  const Window* w = find_window(hwnd);
  ButtonState& s = state_of(hwnd);
  // This brush fills only the strip behind the title. The area inside the frame is not painted, so
  // what is there stays.
  HBRUSH background = control_colors(hwnd, dc, kCtlColorButton);
  const FontChoice font{dc, s.font};
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const LONG half = tm.tmHeight / 2;
  const RECT frame{client.left, client.top + half, client.right, client.bottom};
  FrameRect(dc, &frame, system_color_brush(COLOR_WINDOWFRAME));
  if (!w->text.empty()) {
    RECT title{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    DrawText(dc, w->text.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The strip breaks the frame's top line, with a pixel to spare on both sides, so it must be
    // filled after the frame and before the text.
    const RECT behind{title.left - 1, title.top, title.right + 1, title.bottom};
    FillRect(dc, &behind, background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawText(dc, w->text.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE);
  }
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  // The pair only validates the update region, so that WM_PAINT does not keep coming. It is done
  // first, so this holds even when no DC can be had below.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  // The whole button is drawn each time, so the update region does not
  // matter.
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD kind = kind_of(style_of(hwnd));
  if (is_push(kind)) {
    paint_push(dc, hwnd, client);
  } else if (kind == BS_GROUPBOX) {
    paint_group_box(dc, hwnd, client);
  } else if (is_option_button(kind)) {
    paint_option_button(dc, hwnd, client);
  } else {
    // Any kind not matched above is drawn as a check box.
    paint_check_box(dc, hwnd, client);
  }
  ReleaseDC(hwnd, dc);
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void set_pushed(HWND hwnd, bool pushed) {
  ButtonState& s = state_of(hwnd);
  // Mouse moves and repeated key presses call this again and again; only a real change repaints.
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  redraw(hwnd);
}

HWND parent_of(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr ? w->parent : nullptr;
}

// An automatic option button chosen: it is checked, and every other
// automatic option button of its group unchecked.
void choose_option(HWND hwnd) {
  // The others are cleared first, so two buttons of the group are not checked at once. BM_SETCHECK
  // sends no BN_CLICKED, so the parent hears only of the button that was clicked.
  for (HWND other : group_of(parent_of(hwnd), hwnd)) {
    if (other != hwnd && kind_of(style_of(other)) == BS_AUTORADIOBUTTON) SendMessage(other, BM_SETCHECK, 0, 0);
  }
  SendMessage(hwnd, BM_SETCHECK, 1, 0);
}

// The check changes before the parent is told, so its BN_CLICKED handler reads the new value. The
// kinds that are not automatic are left for the parent to check. The notification comes last, and
// the button's state is not touched after it.
void click(HWND hwnd) {
  const DWORD kind = kind_of(style_of(hwnd));
  if (kind == BS_AUTOCHECKBOX) {
    ButtonState& s = state_of(hwnd);
    s.check = s.check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    redraw(hwnd);
  } else if (kind == BS_AUTORADIOBUTTON) {
    choose_option(hwnd);
  }
  notify_parent(hwnd, BN_CLICKED);
}

bool inside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The coordinates are signed, as a captured mouse can be left of or above the button: 0xFFFB is
  // -5.
  const LONG x = static_cast<SHORT>(LOWORD(lParam));
  const LONG y = static_cast<SHORT>(HIWORD(lParam));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

LRESULT dialog_code(HWND hwnd) {
  const DWORD kind = kind_of(style_of(hwnd));
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (is_option_button(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

void set_style(HWND hwnd, WPARAM kind, LPARAM redraw_now) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  const DWORD old = w->style;
  // Only the kind is replaced; the other bits, such as WS_DISABLED, stay: 0x50000000 with kind 1
  // becomes 0x50000001.
  w->style = (w->style & ~static_cast<DWORD>(0x0F)) | (static_cast<DWORD>(kind) & 0x0F);
  if (w->style != old && LOWORD(redraw_now) != 0) redraw(hwnd);
}

// A mouse press sets `mouse_down` and takes the capture, moves switch `pushed` as the pointer
// leaves and returns, and the release clicks if it is over the button. The space bar uses `pushed`
// alone. Losing the focus ends either without a click.
LRESULT CALLBACK button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole button
    case WM_NCHITTEST:
      // Lets the mouse through to the windows beneath, so a group box does not block the controls
      // it surrounds.
      if (kind_of(style_of(hwnd)) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
      return dialog_code(hwnd);
    case WM_SETFOCUS:
      state_of(hwnd).focused = true;
      redraw(hwnd);
      if (is_push(kind_of(style_of(hwnd)))) show_default_button(parent_of(hwnd), hwnd);
      return 0;
    case WM_KILLFOCUS: {
      ButtonState& s = state_of(hwnd);
      s.focused = false;
      // With both flags cleared, a release of the key or mouse that comes later finds no press to
      // finish and does not click.
      s.pushed = false;
      if (s.mouse_down) {
        s.mouse_down = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      redraw(hwnd);
      // For WM_KILLFOCUS, `wParam` is the window getting the focus, and may be null.
      if (is_push(kind_of(style_of(hwnd)))) show_default_button(parent_of(hwnd), reinterpret_cast<HWND>(wParam));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (kind_of(style_of(hwnd)) == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      // Handlers run during SetFocus may send the focus elsewhere; the press is then dropped
      // before any state changes.
      if (GetFocus() != hwnd) return 0;
      ButtonState& s = state_of(hwnd);
      s.mouse_down = true;
      SetCapture(hwnd);
      set_pushed(hwnd, true);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (state_of(hwnd).mouse_down) set_pushed(hwnd, inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      ButtonState& s = state_of(hwnd);
      // A release whose press began elsewhere, or was cancelled by losing the focus, is ignored.
      if (!s.mouse_down) return 0;
      s.mouse_down = false;
      ReleaseCapture();
      const bool over = inside(hwnd, lParam);
      // The button is let up before the click, so it is no longer marked as pushed while the
      // parent handles BN_CLICKED.
      set_pushed(hwnd, false);
      if (over) click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind_of(style_of(hwnd)) != BS_GROUPBOX) set_pushed(hwnd, true);
      return 0;
    case WM_KEYUP:
      // The space bar does not click while the mouse holds the button; that press ends with the
      // mouse.
      if (wParam == VK_SPACE && state_of(hwnd).pushed && !state_of(hwnd).mouse_down) {
        set_pushed(hwnd, false);
        click(hwnd);
      }
      return 0;
    case kButtonClick:
      // A sent message reaches a disabled window too, so the test is made here.
      if (enabled(hwnd) && kind_of(style_of(hwnd)) != BS_GROUPBOX) click(hwnd);
      return 0;
    case BM_GETCHECK:
      return state_of(hwnd).check;
    case BM_SETCHECK: {
      ButtonState& s = state_of(hwnd);
      // Any value but 0 counts as checked, so 2 is stored as 1.
      const UINT check = wParam != 0 ? BST_CHECKED : BST_UNCHECKED;
      const DWORD kind = kind_of(style_of(hwnd));
      if ((is_check_box(kind) || is_option_button(kind)) && s.check != check) {
        s.check = check;
        redraw(hwnd);
      }
      return 0;
    }
    case BM_GETSTATE: {
      const ButtonState& s = state_of(hwnd);
      // The check is in the low bits, with pushed and focused added above it: a checked button
      // with the focus, held down, gives 1 + 4 + 8 = 13.
      return static_cast<LRESULT>(s.check | (s.pushed ? 0x0004 : 0) | (s.focused ? 0x0008 : 0));
    }
    case BM_SETSTATE:
      set_pushed(hwnd, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      set_style(hwnd, wParam, lParam);
      return 0;
    case WM_SETTEXT: {
      // The default handling stores the new text, which painting then reads from the Window.
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      redraw(hwnd);
      return r;
    }
    case WM_ENABLE:
      redraw(hwnd);
      return 0;
    case WM_SETFONT:
      // Only the handle is kept, and nothing here deletes the font, so it must outlive its use by
      // the button.
      state_of(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state_of(hwnd).font);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Must run before the first window of class "button" is created, since that name is what leads to
// button_proc.
void register_button_class() {
  WNDCLASS wc{};
  wc.style = CS_PARENTDC;
  wc.lpfnWndProc = button_proc;
  wc.hCursor = nullptr;
  wc.lpszClassName = "button";
  register_class(wc, true);
}

}  // namespace lum::platform::user

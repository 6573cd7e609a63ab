// Dialogs from templates: CreateDialog, DefDlgProc, the dialog class, dialog
// units.
#include "platform/user/dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/fonts.h"
#include "platform/kernel/resources/modules.h"
#include "platform/user/activation.h"
#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/startup.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr int kDialogWindowExtra = 30;  // DLGWINDOWEXTRA: DWL_MSGRESULT, DWL_DLGPROC, DWL_USER

// Messages whose answer is the dialog procedure's own return value rather
// than DWL_MSGRESULT.
bool answers_directly(UINT message) {
  return message == WM_CTLCOLOR || message == WM_INITDIALOG || message == WM_SETCURSOR ||
         message == WM_NCHITTEST;
}

// Runs when the dialog procedure has returned 0 for a message or there is none to ask. The state
// may be null here, so each case that reads it tests it first.
LRESULT default_dialog_handling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* d = dialog_state(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      FillRect(dc, &client, system_color_brush(COLOR_WINDOW));
      return 1;
    }
    case WM_CTLCOLOR: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      // control_colors gets this brush when the dialog procedure names none. It belongs to the
      // shared cache, so the control must not delete it.
      return reinterpret_cast<LRESULT>(system_color_brush(COLOR_WINDOW));
    }
    case WM_CLOSE: {
      // Closing a dialog is its Cancel, unless its Cancel button is disabled.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel != nullptr && !IsWindowEnabled(cancel)) return 0;
      // Posted, not sent: WM_CLOSE returns first and the dialog procedure meets the Cancel later
      // as an ordinary command. Nothing is destroyed here. A dialog without a Cancel button still
      // gets the command, with a null control handle.
      PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(reinterpret_cast<std::uintptr_t>(cancel), BN_CLICKED));
      return 0;
    }
    case DM_SETDEFID:
      set_default_id(dialog, static_cast<WORD>(wParam));
      return TRUE;
    case DM_GETDEFID:
      // The high word marks the answer as valid. The id starts as IDOK, so a dialog that never set
      // a default still reports one.
      return d != nullptr ? MAKELONG(d->default_id, DC_HASDEFID) : 0;
    case WM_NEXTDLGCTL:
      return next_dialog_control(dialog, wParam, lParam);
    case WM_GETFONT:
      return d != nullptr ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_ACTIVATE:
      if (d != nullptr && LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Remembered only when the focus is inside this dialog; otherwise the earlier value stays.
        // On activation DefWindowProc sets the focus to the dialog itself, and WM_SETFOCUS below
        // passes it on to this control.
        if (focus != nullptr && IsChild(dialog, focus)) d->focus = focus;
        return 0;
      }
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_SETFOCUS:
      // The focus goes on to the control that had it, or the first tab stop.
      if (d != nullptr) {
        // The remembered control may have been destroyed or disabled in the meantime, hence the
        // tests. With no usable tab stop either, the focus stays on the dialog.
        HWND to = d->focus != nullptr && IsWindow(d->focus) && IsWindowEnabled(d->focus)
                      ? d->focus
                      : next_tab_stop(dialog, nullptr, false);
        if (to != nullptr) SetFocus(to);
      }
      return 0;
    case WM_NCDESTROY:
      // The one place where the font of a finished dialog is deleted. create_dialog relies on it
      // when it destroys a dialog whose controls could not all be made.
      if (d != nullptr && d->font != nullptr) {
        DeleteObject(d->font);
        d->font = nullptr;
      }
      return DefWindowProc(dialog, message, wParam, lParam);
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// A dialog that would reach past the screen's right or bottom edge is
// moved back onto it, as far as its size allows (its left and top edges
// stay on the screen): a window on a desktop that is only as large as the
// first dialog shows the dialogs opened from it whole.
void keep_on_screen(RECT& r) {
  // On a screen 640 wide, a dialog from 500 to 700 gets dx = max(-60, -500) = -60 and ends at 640.
  // One from 100 to 900 gets max(-260, -100) = -100, so it starts at 0 and still overhangs on the
  // right. A negative left edge is likewise brought to 0.
  const LONG dx = std::max<LONG>(std::min<LONG>(GetSystemMetrics(SM_CXSCREEN) - r.right, 0), -r.left);
  const LONG dy = std::max<LONG>(std::min<LONG>(GetSystemMetrics(SM_CYSCREEN) - r.bottom, 0), -r.top);
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

// The window for the dialog itself: the template's style without
// WS_VISIBLE (shown at the end), DS_MODALFRAME as the modal frame.
HWND create_dialog_window(HINSTANCE instance, const DialogTemplate& t, HWND owner, const DialogBaseUnits& units) {
  const DWORD style = t.style & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD ex_style = t.ex_style;
  if ((t.style & DS_MODALFRAME) != 0) ex_style |= WS_EX_DLGMODALFRAME;
  RECT r = dialog_units_to_pixels(units, t.x, t.y, t.cx, t.cy);
  if ((t.style & DS_ABSALIGN) == 0 && owner != nullptr) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    r.left += origin.x;
    r.right += origin.x;
    r.top += origin.y;
    r.bottom += origin.y;
  }
  // The template measures the client area; this grows the rectangle outwards by the frame. It must
  // come before keep_on_screen, which has to judge the whole window.
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  if ((style & WS_CHILD) == 0) keep_on_screen(r);
  // A class given by number is not looked up: the dialog is made in the
  // dialog class, as when the template names none.
  const bool own_class = !t.window_class.is_number() && !t.window_class.text.empty();
  const char* cls = own_class ? t.window_class.text.c_str() : kDialogClass;
  return CreateWindowEx(ex_style, cls, t.caption.c_str(), style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, owner, nullptr, instance, nullptr);
}

// The class a control asks for: the predefined classes by their registered
// names, any other by the template's text.
std::string item_class_name(const DialogItemTemplate& item) {
  // An item without a class number becomes 0 here, which matches no case, and so falls through to
  // its class name.
  switch (item.class_number.value_or(0)) {
    case 0x80: return "button";
    case 0x81: return "edit";
    case 0x82: return "static";
    case 0x83: return "listbox";
    case 0x84: return "scrollbar";
    case 0x85: return "combobox";
    default: return item.class_name;
  }
}

// The window text a control is made with; a resource number (an icon's
// name) goes as "#number", the form the controls load it by.
std::string item_window_text(const DialogItemTemplate& item) {
  if (item.text.is_number()) return "#" + std::to_string(*item.text.number);
  return item.text.text;
}

// Stops at the first control that fails. Those already made are left as children of the dialog,
// which the caller then destroys.
bool create_controls(HWND dialog, HINSTANCE instance, const DialogTemplate& t, const DialogState& state) {
  for (const DialogItemTemplate& item : t.items) {
    const RECT r = dialog_units_to_pixels(state.units, item.x, item.y, item.cx, item.cy);
    const std::string cls = item_class_name(item);
    const std::string text = item_window_text(item);
    const auto id = static_cast<WORD>(item.id);  // a DIALOGEX id keeps its low word
    HWND control = CreateWindowEx(item.ex_style | WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(),
                                  item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                  dialog, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), instance, nullptr);
    if (control == nullptr) return false;
    if (state.font != nullptr) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  }
  return true;
}

// Controls are children in template order.
std::vector<HWND> controls_in_order(HWND dialog) {
  const Window* w = find_window(dialog);
  if (w == nullptr) return {};
  // Returns a copy, so next_tab_stop can reverse it without touching the window's own child order.
  return w->children;
}

}  // namespace

DialogState* dialog_state(HWND dialog) {
  const Window* w = find_window(dialog);
  if (w == nullptr || !w->control || w->window_class == nullptr) return nullptr;
  // The control object has a different type for other kinds of window, so this test must precede
  // the cast. A window counts as a dialog by its class, even when its procedure has been replaced,
  // or by having DefDlgProc as its procedure.
  if (find_class(kDialogClass) != w->window_class && w->proc != DefDlgProc) return nullptr;
  return static_cast<DialogState*>(w->control.get());
}

DialogBaseUnits base_units_of_font(HFONT font) {
  DialogBaseUnits units;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return units;
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The average width of the letters, rounded, as the platform measures a
  // dialog font.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  GetTextExtentPoint(dc, kLetters, 52, &extent);
  // Dividing the width of 52 letters by 26 gives twice the average; adding 1 and halving rounds
  // it. A width of 338 gives 13, then 7, for a true average of 6.5.
  units.x = extent.cx > 0 ? static_cast<int>((extent.cx / 26 + 1) / 2) : static_cast<int>(tm.tmAveCharWidth);
  units.y = static_cast<int>(tm.tmHeight);
  if (units.x <= 0) units.x = 8;
  if (units.y <= 0) units.y = 16;
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return units;
}

RECT dialog_units_to_pixels(const DialogBaseUnits& u, int x, int y, int cx, int cy) {
  // Position and size are scaled and cut off separately, so a control's size does not depend on
  // where it stands. With u.x = 6, x = 1 and cx = 1 give left 1 and right 2, although edge 2
  // scaled by itself would be 3.
  const LONG left = x * u.x / 4;
  const LONG top = y * u.y / 8;
  return RECT{left, top, left + cx * u.x / 4, top + cy * u.y / 8};
}

// The order matters: the font gives the units, the units give the window's size, and the state
// must be filled before create_controls reads its font and units. Until state->proc is set,
// messages get only the default handling, so the dialog procedure hears nothing of the window's
// own creation.
HWND create_dialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param,
                   bool modal) {
  ensure_started();
  HFONT font = nullptr;
  if ((t.style & DS_SETFONT) != 0) font = gdi::create_dialog_font(t.font_name, t.point_size);
  const DialogBaseUnits units = base_units_of_font(font);

  HWND dialog = create_dialog_window(instance, t, owner, units);
  if (dialog == nullptr) {
    // The font is still this function's to delete here. Once it is stored in the state,
    // WM_NCDESTROY deletes it.
    if (font != nullptr) DeleteObject(font);
    return nullptr;
  }
  DialogState* state = control_state<DialogState>(dialog);
  state->proc = proc;
  state->font = font;
  state->units = units;
  state->modal = modal;
  if (font != nullptr) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!create_controls(dialog, instance, t, *state)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND first = next_tab_stop(dialog, nullptr, false);
  const LRESULT set_focus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  // The dialog procedure may have called EndDialog, which destroys a modeless dialog at once. The
  // same test follows the focus change and the showing, since both can run the program's code too.
  // A modal dialog survives EndDialog, and its loop then sees the ended flag.
  if (!IsWindow(dialog)) return nullptr;
  if (set_focus != 0 && first != nullptr && (modal || (t.style & WS_VISIBLE) != 0)) SetFocus(first);
  if (!IsWindow(dialog)) return nullptr;
  if ((t.style & WS_VISIBLE) != 0) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : nullptr;
}

HWND next_tab_stop(HWND dialog, HWND from, bool previous) {
  std::vector<HWND> order = controls_in_order(dialog);
  if (previous) std::reverse(order.begin(), order.end());
  if (order.empty()) return nullptr;
  std::size_t start = 0;
  // Leaves start just after `from`, or at 0 when `from` is null or no control of this dialog. In
  // A, B, C with `from` = B the search tries C, A, B, so `from` comes last and is returned if it
  // is the only tab stop.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == from) start = i + 1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const HWND h = order[(start + k) % order.size()];
    const Window* w = find_window(h);
    // Tests the control's own style bits rather than whether it can be seen on the screen:
    // create_dialog searches while the dialog itself is still hidden.
    if (w != nullptr && (w->style & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) &&
        (w->style & WS_DISABLED) == 0)
      return h;
  }
  return nullptr;
}

std::vector<HWND> group_of(HWND dialog, HWND control) {
  const std::vector<HWND> order = controls_in_order(dialog);
  const auto at = std::find(order.begin(), order.end(), control);
  if (at == order.end()) return {};
  const auto starts_group = [](HWND h) {
    const Window* w = find_window(h);
    return w != nullptr && (w->style & WS_GROUP) != 0;
  };
  // A control that has WS_GROUP itself starts its group, so the walk back stops there at once,
  // while the walk forward begins one past it. With WS_GROUP on controls 0 and 3 of five, control
  // 2 gives 0 to 2 and control 3 gives 3 and 4.
  auto first = at;
  while (first != order.begin() && !starts_group(*first)) --first;
  auto end = at + 1;
  while (end != order.end() && !starts_group(*end)) ++end;
  return std::vector<HWND>(first, end);
}

void register_dialog_class() {
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = DefDlgProc;
  // DefDlgProc writes DWL_MSGRESULT into these bytes before each call of the dialog procedure, so
  // the class must reserve them.
  wc.cbWndExtra = kDialogWindowExtra;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = kDialogClass;
  register_class(wc, true);
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* d = dialog_state(dialog);
  if (d != nullptr && d->proc != nullptr) {
    // Cleared so that a handled message without a result of its own answers 0, not the last
    // message's value. A message sent to the dialog from within its procedure clears it again, so
    // the procedure should set its result last.
    SetWindowLong(dialog, DWL_MSGRESULT, 0);
    const BOOL handled = d->proc(dialog, message, wParam, lParam);
    if (answers_directly(message)) {
      // WM_INITDIALOG returns even a 0, which tells create_dialog to leave the focus alone. For
      // the other three a 0 means undecided and goes on to the default handling.
      if (handled != 0 || message == WM_INITDIALOG) return handled;
    } else if (handled != 0) {
      return GetWindowLong(dialog, DWL_MSGRESULT);
    }
    // The procedure may destroy the dialog and still return 0. `d` may dangle after the call, so
    // it is not used again; the default handling looks the state up afresh.
    if (!IsWindow(dialog)) return 0;
  }
  return default_dialog_handling(dialog, message, wParam, lParam);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param) {
  const auto t = lum::platform::load_dialog_template(instance, template_name);
  if (!t) return nullptr;
  return create_dialog(instance, *t, owner, proc, param);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, template_name, owner, proc, 0);
}

HWND GetDlgItem(HWND dialog, int id) {
  const Window* w = find_window(dialog);
  if (w == nullptr) return nullptr;
  for (HWND c : w->children) {
    const Window* child = find_window(c);
    // Both sides are compared as 16-bit values, so an id of -1 finds a control stored as 65535.
    // Only direct children are searched, and the first of several with the same id wins.
    if (child != nullptr && child->id == static_cast<WORD>(id)) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr && is_child(*w) ? w->id : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  const DialogState* d = dialog_state(dialog);
  if (d == nullptr || rect == nullptr) return FALSE;
  const RECT px = dialog_units_to_pixels(d->units, rect->left, rect->top, rect->right - rect->left,
                                         rect->bottom - rect->top);
  rect->left = px.left;
  rect->top = px.top;
  // Taken from the edge's own value, not from px, whose right and bottom add two rounded parts.
  // With units.x = 6, an edge at 2 gives 3 here, while px.right for left 1 would be 2.
  rect->right = rect->right * d->units.x / 4;
  rect->bottom = rect->bottom * d->units.y / 8;
  return TRUE;
}

LONG GetDialogBaseUnits(void) {
  const DialogBaseUnits u = base_units_of_font(nullptr);
  // The width goes in the low word and the height in the high word: 8 by 16 gives 1048584.
  return MAKELONG(u.x, u.y);
}

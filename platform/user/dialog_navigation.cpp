// Keyboard navigation of dialogs (IsDialogMessage): Tab and Shift+Tab
// through the tab stops, Enter for the focused push button or the default
// button, Escape for Cancel, a control's underlined letter (with Alt, or
// alone where the focus takes no characters) for that control. Everything
// else is translated and dispatched as usual.
#include <cstdint>

#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

LRESULT dialog_code_of(HWND control, LPMSG msg) {
  return control != nullptr ? SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

bool is_push_button(HWND control) {
  return (dialog_code_of(control, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

LPARAM command_lparam(HWND control) {
  return MAKELONG(reinterpret_cast<std::uintptr_t>(control), BN_CLICKED);
}

WORD default_id_of(HWND dialog) {
  const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<WORD>(IDOK);
}

// Enter: the focused push button, or the default button; nothing when that
// button is disabled.
void press_default(HWND dialog) {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(dialog, focus) && is_push_button(focus)) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(focus)), command_lparam(focus));
    return;
  }
  const WORD id = default_id_of(dialog);
  HWND button = GetDlgItem(dialog, id);
  if (button != nullptr && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, id, command_lparam(button));
}

void press_cancel(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  if (button != nullptr && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, IDCANCEL, command_lparam(button));
}

bool usable(const Window* w) {
  return w != nullptr && (w->style & WS_VISIBLE) != 0 && (w->style & WS_DISABLED) == 0;
}

// Where the search for an underlined letter starts: at the control that
// has the focus (or holds it), so that of two controls sharing a letter
// the one at or after the focus, in the template's order, is found first;
// at the first control when the focus is elsewhere.
std::size_t mnemonic_search_start(const std::vector<HWND>& controls) {
  HWND focus = GetFocus();
  if (focus == nullptr) return 0;
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == focus || IsChild(controls[i], focus)) return i;
  return 0;
}

// The control whose text underlines `c`, searched from the focus round the
// dialog: a static text hands the focus on to the next control that takes
// it, a button of any kind takes the focus and is clicked (a check box
// flips), any other control takes the focus.
bool take_mnemonic(HWND dialog, unsigned char c) {
  const Window* d = find_window(dialog);
  if (d == nullptr || c == 0) return false;
  const auto key = static_cast<unsigned char>(
      reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c)))) & 0xFF);
  const std::vector<HWND> controls = d->children;
  const std::size_t start = mnemonic_search_start(controls);
  for (std::size_t k = 0; k < controls.size(); ++k) {
    const std::size_t i = (start + k) % controls.size();
    const Window* w = find_window(controls[i]);
    if (!usable(w) || mnemonic_of(w->text.c_str()) != key) continue;
    const LRESULT code = dialog_code_of(controls[i], nullptr);
    if ((code & DLGC_STATIC) != 0) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Window* next = find_window(controls[j]);
        if (!usable(next) || (dialog_code_of(controls[j], nullptr) & DLGC_STATIC) != 0) continue;
        move_dialog_focus(dialog, controls[j]);
        return true;
      }
      return false;
    }
    if ((code & DLGC_BUTTON) != 0) {
      HWND button = controls[i];
      SetFocus(button);
      SendMessage(button, kButtonClick, 0, 0);
      return true;
    }
    move_dialog_focus(dialog, controls[i]);
    return true;
  }
  return false;
}

// The arrow keys move the focus round the focused control's group; an
// option button they reach is chosen, as a click would choose it.
void move_in_group(HWND dialog, bool previous) {
  HWND from = GetFocus();
  HWND to = GetNextDlgGroupItem(dialog, from, previous);
  // Group boxes and texts never take the focus.
  while (to != nullptr && to != from && (dialog_code_of(to, nullptr) & DLGC_STATIC) != 0)
    to = GetNextDlgGroupItem(dialog, to, previous);
  if (to == nullptr || to == from) return;
  move_dialog_focus(dialog, to);
  if ((dialog_code_of(to, nullptr) & DLGC_RADIOBUTTON) != 0) SendMessage(to, kButtonClick, 0, 0);
}

bool belongs_to(HWND dialog, HWND hwnd) { return hwnd == dialog || IsChild(dialog, hwnd); }

}  // namespace

void move_dialog_focus(HWND dialog, HWND to) {
  if (to == nullptr || !IsChild(dialog, to)) return;
  SetFocus(to);
  if (GetFocus() == to && (dialog_code_of(to, nullptr) & DLGC_HASSETSEL) != 0)
    SendMessage(to, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

void show_default_button(HWND dialog, HWND focus) {
  DialogState* d = dialog_state(dialog);
  if (d == nullptr) return;
  HWND shows = nullptr;
  if (focus != nullptr && IsChild(dialog, focus) && is_push_button(focus)) {
    shows = focus;
  } else {
    HWND def = GetDlgItem(dialog, d->default_id);
    if (def != nullptr && is_push_button(def)) shows = def;
  }
  const Window* w = find_window(dialog);
  if (w == nullptr) return;
  for (HWND c : std::vector<HWND>(w->children)) {
    const LRESULT code = dialog_code_of(c, nullptr);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) continue;
    const bool is_default = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (is_default != (c == shows)) SendMessage(c, BM_SETSTYLE, c == shows ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void set_default_id(HWND dialog, WORD id) {
  DialogState* d = dialog_state(dialog);
  if (d == nullptr) return;
  d->default_id = id;
  show_default_button(dialog, GetFocus());
}

LRESULT next_dialog_control(HWND dialog, WPARAM wParam, LPARAM lParam) {
  HWND to = nullptr;
  if (LOWORD(lParam) != 0) {
    to = reinterpret_cast<HWND>(wParam);
  } else {
    to = next_tab_stop(dialog, GetFocus(), wParam != 0);
  }
  move_dialog_focus(dialog, to);
  return 0;
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (msg == nullptr || dialog_state(dialog) == nullptr || !belongs_to(dialog, msg->hwnd)) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN: {
      const LRESULT code = dialog_code_of(msg->hwnd, msg);
      if ((code & DLGC_WANTALLKEYS) != 0) break;
      switch (msg->wParam) {
        case VK_TAB:
          if ((code & DLGC_WANTTAB) != 0) break;
          move_dialog_focus(dialog, next_tab_stop(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_RETURN:
          press_default(dialog);
          return TRUE;
        case VK_ESCAPE:
          press_cancel(dialog);
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if ((code & DLGC_WANTARROWS) != 0) break;
          move_in_group(dialog, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CHAR: {
      const LRESULT code = dialog_code_of(msg->hwnd, msg);
      if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) break;
      if (take_mnemonic(dialog, static_cast<unsigned char>(msg->wParam))) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (take_mnemonic(dialog, static_cast<unsigned char>(msg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

// DefWindowProc: what a window does with a message its procedure passes on.

#include "platform/user/activation.h"
#include "platform/user/controls.h"
#include "platform/user/frame.h"
#include "platform/user/system_menu.h"
#include "platform/user/system_menu_popup.h"
#include "platform/user/window.h"
#include "platform/user/window_move.h"

using namespace lum::platform::user;

namespace {

// A class brush may be a system colour number plus one, as the platform allows.
void erase_with_class_brush(HWND hwnd, HDC dc) {
  // Without a class brush nothing is erased, though WM_ERASEBKGND still answers 1.
  const Window* w = find_window(hwnd);
  if (w == nullptr || w->window_class == nullptr || w->window_class->background == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const auto value = reinterpret_cast<std::uintptr_t>(w->window_class->background);
  // Values this small are colour numbers, not handles: 6 means colour 5, COLOR_WINDOW. The brush
  // made for it is temporary and deleted here; a real class brush is left alone.
  if (value <= COLOR_BTNHIGHLIGHT + 1) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    return;
  }
  FillRect(dc, &client, w->window_class->background);
}

// The low four bits of a command from the mouse hold the hit-test code.
LRESULT system_command(HWND hwnd, WPARAM command, LPARAM lParam) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case SC_MOUSEMENU:
      track_system_menu(hwnd, true);
      return 0;
    case SC_KEYMENU:
      // Alt+Space; the keys of a menu bar, which no window here has, do nothing.
      if (lParam == ' ') track_system_menu(hwnd, false);
      return 0;
    case SC_MOVE:
      if (system_command_enabled(hwnd, SC_MOVE)) track_move(hwnd, (command & 0x000F) == HTCAPTION);
      return 0;
    default:
      // Sizing, the task list, window switching and starting the screen
      // saver have no counterpart on this platform.
      return 0;
  }
}

// A press on the frame: the system-menu box opens the menu, the caption
// moves the window.
LRESULT frame_press(HWND hwnd, WPARAM hit, LPARAM lParam) {
  const HWND top = top_level_of(hwnd);
  if (hit == HTSYSMENU) SendMessage(top, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
  if (hit == HTCAPTION) SendMessage(top, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
  return 0;
}

LRESULT set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const Window* w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  // The parent decides first.
  if (is_child(*w) && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
  // The parent's handler may have destroyed the window, so the earlier pointer cannot be used any
  // more.
  w = find_window(hwnd);
  if (w == nullptr) return FALSE;
  if (static_cast<SHORT>(LOWORD(lParam)) == HTCLIENT && w->window_class != nullptr &&
      w->window_class->cursor != nullptr) {
    SetCursor(w->window_class->cursor);
    return TRUE;
  }
  return FALSE;
}

LRESULT copy_text(HWND hwnd, WPARAM size, LPARAM buffer) {
  const Window* w = find_window(hwnd);
  return w != nullptr ? copy_text_out(w->text, size, buffer) : 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND:
      erase_with_class_brush(hwnd, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: {
      const Window* w = find_window(hwnd);
      if (w != nullptr) paint_frame(hwnd, w->active_look);
      return 0;
    }
    case WM_NCACTIVATE:
      paint_frame(hwnd, wParam != 0);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(hwnd);
      return 0;
    case WM_NCHITTEST:
      return hit_test(hwnd, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
    case WM_SETCURSOR:
      return set_cursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_SYSCOMMAND:
      return system_command(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return frame_press(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      // A double-click on the system-menu box closes the window, as the
      // menu's Close would; not while that item is grey.
      if (wParam == HTSYSMENU && system_command_enabled(hwnd, SC_CLOSE))
        SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_SYSCHAR:
      // Alt+Space opens the system menu of the window the keys are in.
      if (wParam == ' ' && (lParam & (1L << 29)) != 0)
        SendMessage(top_level_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the window, as the system menu's Close would; not
      // while that item is grey.
      if (wParam == VK_F4 && (lParam & (1L << 29)) != 0) {
        HWND top = top_level_of(hwnd);
        if (system_command_enabled(top, SC_CLOSE)) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SETTEXT: {
      Window* w = find_window(hwnd);
      if (w == nullptr) return FALSE;
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text != nullptr ? text : "";
      if ((w->style & WS_CAPTION) == WS_CAPTION) paint_frame(hwnd, w->active_look);
      return TRUE;
    }
    case WM_GETTEXT:
      return copy_text(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const Window* w = find_window(hwnd);
      return w == nullptr ? 0 : static_cast<LRESULT>(w->text.size());
    }
    default:
      return 0;
  }
}

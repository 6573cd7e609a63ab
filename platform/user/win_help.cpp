// WinHelp without a help viewer: the page the platform has for the topic,
// shown in a window of its own beside the program's windows. The window is
// shown without taking the activation, so the dialog that asked for help
// keeps the keyboard; the user may click it, read it and close it with
// Escape, its system menu's Close or a double-click on the menu's box.
#include <algorithm>
#include <string>

#include "platform/gdi/fonts.h"
#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/help_pages.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr const char* kHelpClass = "LumHelpPage";
constexpr LONG kMargin = 12;

// hwnd is null while no page is open; body_font lives as long as the window and is deleted in
// WM_NCDESTROY.
struct HelpWindow {
  HWND hwnd = nullptr;
  HelpPage page;
  HFONT body_font = nullptr;
};

HelpWindow& help() {
  static HelpWindow h;
  return h;
}

// BeginPaint and EndPaint run as a pair even when nothing is drawn, because an unvalidated update
// region would bring WM_PAINT again.
void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc != nullptr && hwnd == help().hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, system_color_brush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::string heading(help().page.heading);
    const std::string body(help().page.body);
    RECT area{kMargin, kMargin, client.right - kMargin, client.bottom - kMargin};
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // DT_CALCRECT only measures and changes the rectangle it is given, hence the copy. A heading
    // measured to bottom 28 puts the body's top at 28 + 12 = 40.
    RECT measured = area;
    DrawText(dc, heading.c_str(), -1, &measured, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    DrawText(dc, heading.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX);
    area.top = measured.bottom + kMargin;
    if (help().body_font != nullptr) SelectObject(dc, help().body_font);
    DrawText(dc, body.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX);
    // body_font must not be selected in a context when it is deleted.
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK help_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, system_color_brush(COLOR_WINDOW));
      return 1;
    }
    case WM_KEYDOWN:
      // Escape closes the page, as it leaves a dialog.
      if (wParam == VK_ESCAPE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    // The last message a window gets: clearing the record here lets the next show_page create a
    // new window.
    case WM_NCDESTROY:
      if (help().hwnd == hwnd) {
        if (help().body_font != nullptr) DeleteObject(help().body_font);
        help() = HelpWindow{};
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

BOOL show_page(const HelpPage& page) {
  HelpWindow& h = help();
  // One window serves every topic: an open one takes the new page and title, then repaints.
  if (h.hwnd != nullptr && IsWindow(h.hwnd)) {
    h.page = page;
    SetWindowText(h.hwnd, std::string(page.window_title).c_str());
    InvalidateRect(h.hwnd, nullptr, TRUE);
    return TRUE;
  }
  const LONG screen_w = GetSystemMetrics(SM_CXSCREEN);
  const LONG screen_h = GetSystemMetrics(SM_CYSCREEN);
  const LONG width = std::min<LONG>(440, screen_w);
  const LONG height = std::min<LONG>(400, screen_h);
  // On a screen 640 wide this gives 640 - 440 - 16 = 184; at 400 wide the width is 400 and -16 is
  // raised to 0.
  const LONG x = std::max<LONG>(0, screen_w - width - 16);
  h.page = page;
  HWND hwnd = CreateWindowEx(0, kHelpClass, std::string(page.window_title).c_str(),
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, x, 16, width, height, nullptr,
                             nullptr, nullptr, nullptr);
  if (hwnd == nullptr) return FALSE;
  // Recorded only once creation succeeded; the font follows before ShowWindow, so the first
  // visible paint can use it. Should it be null, paint keeps SYSTEM_FONT for the body.
  h.hwnd = hwnd;
  h.body_font = gdi::create_dialog_font("MS Sans Serif", 8);
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return TRUE;
}

}  // namespace

void reset_help_window() { help() = HelpWindow{}; }

// Must run before the first show_page, which creates its window by this class name. No background
// brush is set, as help_proc erases the client area itself.
void register_help_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = help_proc;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = kHelpClass;
  register_class(wc, true);
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

// HELP_QUIT succeeds even with no page open; an unknown topic or any other command returns FALSE.
BOOL WinHelp(HWND, LPCSTR help_file, UINT command, DWORD data) {
  switch (command) {
    case HELP_CONTEXT: {
      if (help_file == nullptr) return FALSE;
      const std::optional<HelpPage> page = find_help_page(help_file, data);
      return page ? show_page(*page) : FALSE;
    }
    case HELP_QUIT:
      if (help().hwnd != nullptr) DestroyWindow(help().hwnd);
      return TRUE;
    default:
      return FALSE;
  }
}

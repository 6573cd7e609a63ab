// LumWinHelp: the program's own help pages in a window of their own (see
// win16/help.h). The pages are the Linux build's (platform/user's table of
// pages), shown in a read-only edit field that the user can scroll, select
// and copy from.
#include <string>
#include <string_view>

#include "platform/user/help_pages.h"
#include "win16.h"

namespace {

const char kHelpClassName[] = "LumaterraHelpPage";
const UINT_PTR kPageField = 1;

struct HelpWindow {
  HWND window = nullptr;
  HWND field = nullptr;
  HFONT font = nullptr;
  WNDPROC fieldProcedure = nullptr;
};

HelpWindow Help;

// The page as the field shows it: its heading, a blank line, its body, each
// line break a Windows one.
std::string PageText(const lum::platform::user::HelpPage& page) {
  std::string text(page.heading);
  text += "\n\n";
  text += page.body;
  std::string windows;
  for (const char c : text) {
    if (c == '\n') windows += '\r';
    windows += c;
  }
  return windows;
}

// Escape in the field closes the page, as it leaves a dialog.
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    PostMessageA(GetParent(field), WM_CLOSE, 0, 0);
    return 0;
  }
  return CallWindowProcA(Help.fieldProcedure, field, message, wParam, lParam);
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (Help.field != nullptr) MoveWindow(Help.field, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_NCDESTROY:
      if (Help.font != nullptr) DeleteObject(Help.font);
      Help = HelpWindow{};
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterHelpClass(HINSTANCE instance) {
  WNDCLASSA existing;
  if (GetClassInfoA(instance, kHelpClassName, &existing)) return true;
  WNDCLASSA helpClass = {};
  helpClass.lpfnWndProc = HelpProc;
  helpClass.hInstance = instance;
  helpClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  helpClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  helpClass.lpszClassName = kHelpClassName;
  return RegisterClassA(&helpClass) != 0;
}

// The dialogs' font at the dialogs' scale; the window is sized by it, some
// seventy characters wide and thirty lines high.
HFONT PageFont(SIZE& cell) {
  HDC screen = GetDC(nullptr);
  const int points = LumScaledPointSize(8, "MS Sans Serif");
  HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  HGDIOBJ previous = SelectObject(screen, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA metrics;
  GetTextMetricsA(screen, &metrics);
  cell = SIZE{metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return font;
}

BOOL ShowPage(const lum::platform::user::HelpPage& page) {
  const std::string title(page.window_title);
  const std::string text = PageText(page);
  if (Help.window != nullptr && IsWindow(Help.window)) {
    SetWindowTextA(Help.window, title.c_str());
    SetWindowTextA(Help.field, text.c_str());
    return TRUE;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!RegisterHelpClass(instance)) return FALSE;
  SIZE cell;
  HFONT font = PageFont(cell);
  RECT frame = {0, 0, 70 * cell.cx, 30 * cell.cy};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  AdjustWindowRect(&frame, style, FALSE);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // At the screen's right, beside the dialogs, which stand towards its left.
  const int x = GetSystemMetrics(SM_CXSCREEN) - width - 16 > 0 ? GetSystemMetrics(SM_CXSCREEN) - width - 16 : 0;
  HWND window = CreateWindowExA(0, kHelpClassName, title.c_str(), style, x, 16, width, height, nullptr, nullptr,
                                instance, nullptr);
  if (window == nullptr) {
    if (font != nullptr) DeleteObject(font);
    return FALSE;
  }
  RECT client;
  GetClientRect(window, &client);
  HWND field = CreateWindowExA(0, "EDIT", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                               0, client.right, client.bottom, window, reinterpret_cast<HMENU>(kPageField), instance,
                               nullptr);
  if (field == nullptr) {
    DestroyWindow(window);
    if (font != nullptr) DeleteObject(font);
    return FALSE;
  }
  Help = HelpWindow{window, field, font, nullptr};
  if (font != nullptr) SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Help.fieldProcedure =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return TRUE;
}

}  // namespace

BOOL LumWinHelp(HWND /*owner*/, LPCSTR help_file, UINT command, ULONG_PTR data) {
  switch (command) {
    case HELP_CONTEXT: {
      if (help_file == nullptr) return FALSE;
      const auto page = lum::platform::user::find_help_page(help_file, static_cast<unsigned long>(data));
      return page ? ShowPage(*page) : FALSE;
    }
    case HELP_QUIT:
      if (Help.window != nullptr) DestroyWindow(Help.window);
      return TRUE;
    default:
      return FALSE;
  }
}

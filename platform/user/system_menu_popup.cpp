// The system menu as Windows 3.1 shows it: a white popup with a black
// border below the system-menu box, one line per command with its mnemonic
// underlined and its key at the right, the commands the window cannot carry
// out in grey. A dialog's menu holds Move and Close; another window's the
// whole list, of which this platform carries out Move and Close.
//
// While it is open the menu has the mouse and reads the keyboard itself, so
// the window that had the focus keeps it and hears nothing; every other
// message (paints, timer ticks) goes on as before.
#include "platform/user/system_menu_popup.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/frame.h"
#include "platform/user/system_menu.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr const char* kMenuClass = "#32768";

struct Line {
  UINT command = 0;   // 0: a separator
  std::string label;  // with its "&" mnemonic
  std::string keys;   // the key that gives the command without the menu
  bool enabled = false;
  RECT rect{};  // in the popup's client area
};

struct Popup {
  HWND hwnd = nullptr;
  std::vector<Line> lines;
  int selected = -1;  // a line's index, or none
  LONG side = 0;      // the margin left and right of the texts
};

Popup& popup() {
  static Popup p;
  return p;
}

struct Item {
  UINT command;
  const char* label;
  const char* keys;
};

// The commands the platform carries out; the others have no counterpart.
bool carried_out(UINT command) { return command == SC_MOVE || command == SC_CLOSE; }

bool has_dialog_frame(const Window& w) {
  return (w.ex_style & WS_EX_DLGMODALFRAME) != 0 || (w.style & WS_CAPTION) == WS_DLGFRAME;
}

std::vector<Line> lines_for(HWND owner, const Window& w) {
  static const Item kWindowItems[] = {{SC_RESTORE, "&Restore", ""},
                                      {SC_MOVE, "&Move", ""},
                                      {SC_SIZE, "&Size", ""},
                                      {SC_MINIMIZE, "Mi&nimize", ""},
                                      {SC_MAXIMIZE, "Ma&ximize", ""},
                                      {0, "", ""},
                                      {SC_CLOSE, "&Close", "Alt+F4"},
                                      {0, "", ""},
                                      {SC_TASKLIST, "S&witch To...", "Ctrl+Esc"}};
  static const Item kDialogItems[] = {{SC_MOVE, "&Move", ""}, {SC_CLOSE, "&Close", "Alt+F4"}};
  std::vector<Line> lines;
  const bool dialog = has_dialog_frame(w);
  const Item* first = dialog ? std::begin(kDialogItems) : std::begin(kWindowItems);
  const Item* last = dialog ? std::end(kDialogItems) : std::end(kWindowItems);
  for (const Item* i = first; i != last; ++i) {
    Line line;
    line.command = i->command;
    line.label = i->label;
    line.keys = i->keys;
    line.enabled = i->command != 0 && carried_out(i->command) && system_command_enabled(owner, i->command);
    lines.push_back(line);
  }
  return lines;
}

LONG text_width(HDC dc, const std::string& text) {
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

// Sets each line's place and returns the client area's size.
SIZE lay_out(Popup& p) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const LONG row = std::max<LONG>(GetSystemMetrics(SM_CYMENU), tm.tmHeight + tm.tmExternalLeading + 2);
  p.side = tm.tmAveCharWidth * 2;
  LONG labels = 0, keys = 0;
  for (const Line& l : p.lines) {
    labels = std::max(labels, text_width(dc, l.label));
    keys = std::max(keys, text_width(dc, l.keys));
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const LONG width = p.side + labels + (keys > 0 ? 3 * tm.tmAveCharWidth + keys : 0) + p.side;
  LONG y = 0;
  for (Line& l : p.lines) {
    const LONG height = l.command == 0 ? row / 2 : row;
    l.rect = RECT{0, y, width, y + height};
    y += height;
  }
  return SIZE{width, y};
}

void fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, system_color_brush(color)); }

void paint_line(HDC dc, const Popup& p, std::size_t index) {
  const Line& l = p.lines[index];
  if (l.command == 0) {
    fill(dc, l.rect, COLOR_MENU);
    const LONG middle = (l.rect.top + l.rect.bottom) / 2;
    fill(dc, RECT{l.rect.left, middle, l.rect.right, middle + 1}, COLOR_MENUTEXT);
    return;
  }
  const bool selected = static_cast<int>(index) == p.selected;
  fill(dc, l.rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!l.enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT text{l.rect.left + p.side, l.rect.top, l.rect.right - p.side, l.rect.bottom};
  DrawText(dc, l.label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (!l.keys.empty()) DrawText(dc, l.keys.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc != nullptr && hwnd == popup().hwnd) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (std::size_t i = 0; i < popup().lines.size(); ++i) paint_line(dc, popup(), i);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK menu_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      fill(reinterpret_cast<HDC>(wParam), client, COLOR_MENU);
      return 1;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the window whose menu it is stays active
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void select_line(int index) {
  Popup& p = popup();
  if (index == p.selected) return;
  p.selected = index;
  InvalidateRect(p.hwnd, nullptr, FALSE);
}

bool is_command(int index) {
  const auto& lines = popup().lines;
  return index >= 0 && index < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(index)].command != 0;
}

// The next command line from `from` in the direction `step`, round the menu.
int next_line(int from, int step) {
  const int count = static_cast<int>(popup().lines.size());
  int at = from < 0 ? (step > 0 ? -1 : count) : from;
  for (int i = 0; i < count; ++i) {
    at = (at + step + count) % count;
    if (is_command(at)) return at;
  }
  return -1;
}

int line_with_mnemonic(unsigned char key) {
  const auto& lines = popup().lines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].command != 0 && mnemonic_of(lines[i].label.c_str()) == key) return static_cast<int>(i);
  return -1;
}

// The command line under a point of the screen, or none.
int line_at(POINT screen) {
  POINT p = screen;
  ScreenToClient(popup().hwnd, &p);
  const auto& lines = popup().lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RECT& r = lines[i].rect;
    if (lines[i].command != 0 && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

bool inside_popup(POINT screen) {
  RECT r{};
  GetWindowRect(popup().hwnd, &r);
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

// The command of a line that may be given, else 0 (with a beep for a grey one).
UINT command_of(int index) {
  if (!is_command(index)) return 0;
  const Line& l = popup().lines[static_cast<std::size_t>(index)];
  if (!l.enabled) MessageBeep(0);
  return l.enabled ? l.command : 0;
}

// Where the menu was opened: for the double-click on the box.
struct Opening {
  HWND owner = nullptr;
  bool by_mouse = false;
  DWORD time = 0;
  POINT at{0, 0};
};

// What a key does to the open menu; false when the menu is left, with
// `chosen` the command to carry out, if any.
bool on_key(const MSG& msg, UINT& chosen) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
  const int selected = popup().selected;
  switch (msg.wParam) {
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
      return false;
    case VK_UP:
      select_line(next_line(selected, -1));
      return true;
    case VK_DOWN:
      select_line(next_line(selected, 1));
      return true;
    case VK_HOME:
      select_line(next_line(-1, 1));
      return true;
    case VK_END:
      select_line(next_line(-1, -1));
      return true;
    case VK_RETURN:
      chosen = command_of(selected);
      return chosen == 0;
    default: {
      const int line = (msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9')
                           ? line_with_mnemonic(static_cast<unsigned char>(msg.wParam))
                           : -1;
      if (line < 0) {
        MessageBeep(0);
        return true;
      }
      select_line(line);
      chosen = command_of(line);
      return chosen == 0;
    }
  }
}

bool is_press(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

bool is_release(UINT message) {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

// A second press on the box, where and soon after the first that opened it.
bool closes_by_double_click(const MSG& msg, const Opening& o, POINT at) {
  if (!o.by_mouse || msg.message != WM_LBUTTONDOWN) return false;
  if (SendMessage(o.owner, WM_NCHITTEST, 0, MAKELONG(at.x, at.y)) != HTSYSMENU) return false;
  return msg.time - o.time <= GetDoubleClickTime() && std::abs(at.x - o.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(at.y - o.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// What the mouse does to the open menu; false when the menu is left.
bool on_mouse(const MSG& msg, const Opening& o, UINT& chosen) {
  POINT at{};
  GetCursorPos(&at);
  if (msg.message == WM_MOUSEMOVE) {
    select_line(line_at(at));
    return true;
  }
  if (is_press(msg.message)) {
    if (inside_popup(at)) {
      select_line(line_at(at));
      return true;
    }
    // A press anywhere else leaves the menu; the second of a double-click
    // on the box closes the window too.
    if (closes_by_double_click(msg, o, at) && system_command_enabled(o.owner, SC_CLOSE)) chosen = SC_CLOSE;
    return false;
  }
  if (is_release(msg.message)) {
    const int line = line_at(at);
    if (line < 0) return true;  // the release of the press that opened it, or off the lines
    chosen = command_of(line);
    return chosen == 0;
  }
  return true;
}

bool is_key_message(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }
bool is_mouse_message(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Below the system-menu box, moved in as far as needed to lie on the screen.
POINT menu_place(const Window& w, SIZE size) {
  const FrameInsets f = frame_insets(w.style, w.ex_style);
  LONG x = w.window_rect.left + f.left;  // the box starts inside the frame
  LONG y = w.client_rect.top;
  x = std::max<LONG>(0, std::min<LONG>(x, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  if (y + size.cy > GetSystemMetrics(SM_CYSCREEN)) y = std::max<LONG>(0, w.client_rect.top - f.caption - size.cy);
  return POINT{x, y};
}

// Reads the queue until the menu is left; returns the command chosen, or 0.
UINT run_menu_loop(const Opening& opening) {
  UINT chosen = 0;
  for (;;) {
    MSG msg{};
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The quit belongs to the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return 0;
    }
    bool open = true;
    if (is_key_message(msg.message)) {
      open = on_key(msg, chosen);
    } else if (is_mouse_message(msg.message)) {
      open = on_mouse(msg, opening, chosen);
    } else {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!open) return chosen;
    if (!IsWindow(opening.owner) || !IsWindow(popup().hwnd)) return 0;
  }
}

}  // namespace

void track_system_menu(HWND owner, bool by_mouse) {
  const Window* w = find_window(owner);
  if (w == nullptr || (w->style & WS_SYSMENU) == 0 || popup().hwnd != nullptr) return;
  Opening opening;
  opening.owner = owner;
  opening.by_mouse = by_mouse;
  opening.time = static_cast<DWORD>(GetMessageTime());
  GetCursorPos(&opening.at);

  Popup& p = popup();
  p.lines = lines_for(owner, *w);
  p.selected = by_mouse ? -1 : next_line(-1, 1);
  const SIZE client = lay_out(p);
  const SIZE size{client.cx + 2 * GetSystemMetrics(SM_CXBORDER), client.cy + 2 * GetSystemMetrics(SM_CYBORDER)};
  const POINT at = menu_place(*w, size);
  HWND hwnd = CreateWindowEx(is_topmost(*w) ? WS_EX_TOPMOST : 0, kMenuClass, "", WS_POPUP | WS_BORDER, at.x, at.y,
                             size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  if (hwnd == nullptr) {
    p = Popup{};
    return;
  }
  p.hwnd = hwnd;
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  const HWND previous_capture = SetCapture(hwnd);
  const UINT chosen = run_menu_loop(opening);
  if (GetCapture() == hwnd) SetCapture(previous_capture);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  popup() = Popup{};
  if (chosen != 0 && IsWindow(owner)) SendMessage(owner, WM_SYSCOMMAND, chosen, 0);
}

void register_system_menu_class() {
  WNDCLASS wc{};
  // What the menu covers is put back as it was when it goes.
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = menu_proc;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = kMenuClass;
  register_class(wc, true);
}

}  // namespace lum::platform::user

// The combo box of the drop-down list kind, as Windows 3.1 draws it: a
// white field with a black frame showing the chosen item, and at its right
// a button with an arrow. A press on it (or F4, or Alt with the down arrow)
// opens the list of items below it; a press on an item chooses it, a press
// elsewhere or Escape leaves the choice as it was. The arrow keys choose the
// previous or the next item without opening the list. Every change of the
// choice made by the user reaches the parent as CBN_SELCHANGE.
//
// While the list is open it has the mouse and reads the keyboard itself,
// as the system menu does (system_menu_popup.cpp); paints and timer ticks
// go on.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr const char* kListClass = "ComboLBox";

struct ComboState {
  HFONT font = nullptr;
  std::vector<std::string> items;
  int selected = -1;
  bool focused = false;
  bool dropped = false;
};

ComboState& state_of(HWND hwnd) { return *control_state<ComboState>(hwnd); }

bool enabled(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0;
}

void fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, system_color_brush(color)); }

HGDIOBJ select_font(HDC dc, HFONT font) {
  return SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

// One line of text in the control's font, with a pixel above and below.
LONG row_height(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = select_font(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight + 2;
}

// The field is one row high within its frame, whatever height the template
// gave (which, for this kind, counts the open list too).
void fit_field(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT at{r.left, r.top};
  if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &at);
  MoveWindow(hwnd, at.x, at.y, r.right - r.left, row_height(state_of(hwnd).font) + 4, FALSE);
}

// The arrow button: as wide as a scroll bar's arrow, the height of the field.
RECT button_rect(const RECT& client) {
  const LONG width = std::min<LONG>(GetSystemMetrics(SM_CXVSCROLL), client.right - client.left);
  return RECT{client.right - width, client.top, client.right, client.bottom};
}

// A raised face with a black arrow pointing down over a short bar.
void paint_button(HDC dc, const RECT& b) {
  fill(dc, b, COLOR_WINDOWFRAME);
  const RECT face{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  fill(dc, face, COLOR_BTNFACE);
  fill(dc, RECT{face.left, face.top, face.right - 1, face.top + 1}, COLOR_BTNHIGHLIGHT);
  fill(dc, RECT{face.left, face.top, face.left + 1, face.bottom - 1}, COLOR_BTNHIGHLIGHT);
  fill(dc, RECT{face.left, face.bottom - 1, face.right, face.bottom}, COLOR_BTNSHADOW);
  fill(dc, RECT{face.right - 1, face.top, face.right, face.bottom}, COLOR_BTNSHADOW);
  const LONG middle = (face.left + face.right) / 2;
  const LONG top = face.top + (face.bottom - face.top) / 2 - 4;
  for (LONG i = 0; i < 4; ++i) fill(dc, RECT{middle - 3 + i, top + i, middle + 4 - i, top + i + 1}, COLOR_BTNTEXT);
  fill(dc, RECT{middle - 3, top + 6, middle + 4, top + 7}, COLOR_BTNTEXT);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  const ComboState& s = state_of(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const RECT button = button_rect(client);
  RECT field{client.left, client.top, button.left + 1, client.bottom};
  HBRUSH background = control_colors(hwnd, dc, kCtlColorEdit);
  FrameRect(dc, &field, system_color_brush(COLOR_WINDOWFRAME));
  RECT inside{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  FillRect(dc, &inside, background);
  paint_button(dc, button);
  if (s.selected >= 0) {
    HGDIOBJ old = select_font(dc, s.font);
    SetBkMode(dc, TRANSPARENT);
    const RECT band{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
    const bool marked = s.focused && !s.dropped;
    if (marked) fill(dc, band, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(!enabled(hwnd) ? COLOR_GRAYTEXT : marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{band.left + 2, band.top, band.right - 2, band.bottom};
    DrawText(dc, s.items[static_cast<std::size_t>(s.selected)].c_str(), -1, &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (marked) draw_focus_rect(dc, band);
    SelectObject(dc, old);
  }
  ReleaseDC(hwnd, dc);
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// The user's choice: told to the parent when it changed.
void choose(HWND hwnd, int index) {
  ComboState& s = state_of(hwnd);
  if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.selected) return;
  s.selected = index;
  redraw(hwnd);
  notify_parent(hwnd, CBN_SELCHANGE);
}

// ---- The open list -------------------------------------------------------

struct DropList {
  HWND combo = nullptr;
  HWND hwnd = nullptr;
  int marked = -1;
  LONG row = 0;
};

DropList& drop_list() {
  static DropList d;
  return d;
}

void paint_list(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const DropList& d = drop_list();
  if (dc != nullptr && hwnd == d.hwnd && IsWindow(d.combo)) {
    const ComboState& s = state_of(d.combo);
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ old = select_font(dc, s.font);
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      const RECT r{client.left, static_cast<LONG>(i) * d.row, client.right, static_cast<LONG>(i + 1) * d.row};
      const bool marked = static_cast<int>(i) == d.marked;
      fill(dc, r, marked ? COLOR_HIGHLIGHT : COLOR_WINDOW);
      SetTextColor(dc, GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT text{r.left + 3, r.top, r.right - 2, r.bottom};
      DrawText(dc, s.items[i].c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK list_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint_list(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd, &client);
      fill(reinterpret_cast<HDC>(wParam), client, COLOR_WINDOW);
      return 1;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the dialog stays active
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void mark(int index) {
  DropList& d = drop_list();
  if (index == d.marked) return;
  d.marked = index;
  InvalidateRect(d.hwnd, nullptr, FALSE);
}

int item_at(POINT screen) {
  const DropList& d = drop_list();
  RECT r{};
  GetWindowRect(d.hwnd, &r);
  if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) return -1;
  POINT p = screen;
  ScreenToClient(d.hwnd, &p);
  const int index = d.row > 0 ? static_cast<int>(p.y / d.row) : -1;
  return index >= 0 && index < static_cast<int>(state_of(d.combo).items.size()) ? index : -1;
}

bool is_key_message(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }
bool is_mouse_message(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}
bool is_press(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN;
}

// What a key does to the open list; false when the list is left, with
// `chosen` the item taken (or -1).
bool on_list_key(const MSG& msg, int& chosen) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
  const int count = static_cast<int>(state_of(drop_list().combo).items.size());
  const int marked = drop_list().marked;
  switch (msg.wParam) {
    case VK_UP:
      if (msg.message == WM_SYSKEYDOWN) return false;
      mark(std::max(0, marked - 1));
      return true;
    case VK_DOWN:
      if (msg.message == WM_SYSKEYDOWN) return false;
      mark(std::min(count - 1, marked + 1));
      return true;
    case VK_HOME:
      mark(0);
      return true;
    case VK_END:
      mark(count - 1);
      return true;
    case VK_RETURN:
      chosen = marked;
      return false;
    case VK_ESCAPE:
    case VK_F4:
    case VK_TAB:
    case VK_MENU:
      return false;
    default:
      return true;
  }
}

bool on_list_mouse(const MSG& msg, int& chosen) {
  POINT at{};
  GetCursorPos(&at);
  const int item = item_at(at);
  if (msg.message == WM_MOUSEMOVE) {
    if (item >= 0) mark(item);
    return true;
  }
  if (is_press(msg.message)) return item >= 0;  // a press off the list leaves it
  if (msg.message == WM_LBUTTONUP) {
    if (item < 0) return true;  // the release of the press that opened it
    chosen = item;
    return false;
  }
  return true;
}

int run_list_loop() {
  int chosen = -1;
  for (;;) {
    MSG msg{};
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends on it
      return -1;
    }
    bool open = true;
    if (is_key_message(msg.message)) {
      open = on_list_key(msg, chosen);
    } else if (is_mouse_message(msg.message)) {
      open = on_list_mouse(msg, chosen);
    } else {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!open) return chosen;
    if (!IsWindow(drop_list().combo) || !IsWindow(drop_list().hwnd)) return -1;
  }
}

// Below the field, or above it where the screen ends first.
POINT list_place(const RECT& field, SIZE size) {
  LONG y = field.bottom;
  if (y + size.cy > GetSystemMetrics(SM_CYSCREEN)) y = std::max<LONG>(0, field.top - size.cy);
  const LONG x = std::max<LONG>(0, std::min<LONG>(field.left, GetSystemMetrics(SM_CXSCREEN) - size.cx));
  return POINT{x, y};
}

void drop_down(HWND hwnd) {
  ComboState& s = state_of(hwnd);
  if (s.dropped || s.items.empty() || drop_list().hwnd != nullptr || !enabled(hwnd)) return;
  notify_parent(hwnd, CBN_DROPDOWN);
  RECT field{};
  GetWindowRect(hwnd, &field);
  DropList& d = drop_list();
  d.combo = hwnd;
  d.row = row_height(s.font);
  d.marked = s.selected;
  const SIZE size{field.right - field.left,
                  d.row * static_cast<LONG>(s.items.size()) + 2 * GetSystemMetrics(SM_CYBORDER)};
  const POINT at = list_place(field, size);
  HWND owner = GetParent(hwnd);
  const Window* top = find_window(owner);
  HWND list = CreateWindowEx(top != nullptr && is_topmost(*top) ? WS_EX_TOPMOST : 0, kListClass, "",
                             WS_POPUP | WS_BORDER, at.x, at.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
  if (list == nullptr) {
    d = DropList{};
    return;
  }
  d.hwnd = list;
  s.dropped = true;
  redraw(hwnd);
  ShowWindow(list, SW_SHOWNOACTIVATE);
  const HWND previous_capture = SetCapture(list);
  const int chosen = run_list_loop();
  if (GetCapture() == list) SetCapture(previous_capture);
  if (IsWindow(list)) DestroyWindow(list);
  d = DropList{};
  if (!IsWindow(hwnd)) return;
  state_of(hwnd).dropped = false;
  redraw(hwnd);
  choose(hwnd, chosen);
  notify_parent(hwnd, CBN_CLOSEUP);
}

// ---- The control ---------------------------------------------------------

void key_down(HWND hwnd, WPARAM key, bool alt) {
  const ComboState& s = state_of(hwnd);
  const int last = static_cast<int>(s.items.size()) - 1;
  switch (key) {
    case VK_F4:
      drop_down(hwnd);
      return;
    case VK_UP:
    case VK_LEFT:
      if (alt) {
        drop_down(hwnd);
        return;
      }
      choose(hwnd, std::max(0, s.selected - 1));
      return;
    case VK_DOWN:
    case VK_RIGHT:
      if (alt) {
        drop_down(hwnd);
        return;
      }
      choose(hwnd, std::min(last, s.selected + 1));
      return;
    case VK_HOME:
      choose(hwnd, 0);
      return;
    case VK_END:
      choose(hwnd, last);
      return;
    default:
      return;
  }
}

LRESULT copy_item(const ComboState& s, WPARAM index, LPARAM buffer) {
  if (static_cast<int>(index) < 0 || index >= s.items.size()) return CB_ERR;
  const std::string& text = s.items[index];
  if (buffer != 0) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT copy_text(const ComboState& s, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || size == 0) return 0;
  const std::string text = s.selected >= 0 ? s.items[static_cast<std::size_t>(s.selected)] : std::string();
  const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT CALLBACK combo_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      fit_field(hwnd);
      return 0;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole control
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
      state_of(hwnd).focused = true;
      redraw(hwnd);
      return 0;
    case WM_KILLFOCUS:
      state_of(hwnd).focused = false;
      redraw(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      if (GetFocus() == hwnd) drop_down(hwnd);
      return 0;
    case WM_KEYDOWN:
      key_down(hwnd, wParam, false);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        key_down(hwnd, wParam, true);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case CB_ADDSTRING: {
      ComboState& s = state_of(hwnd);
      s.items.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
      return static_cast<LRESULT>(s.items.size() - 1);
    }
    case CB_GETCOUNT:
      return static_cast<LRESULT>(state_of(hwnd).items.size());
    case CB_GETCURSEL:
      return state_of(hwnd).selected;
    case CB_SETCURSEL: {
      ComboState& s = state_of(hwnd);
      const int index = static_cast<int>(static_cast<short>(LOWORD(wParam)));
      s.selected = index >= 0 && index < static_cast<int>(s.items.size()) ? index : -1;
      redraw(hwnd);
      return s.selected >= 0 ? s.selected : CB_ERR;
    }
    case CB_GETLBTEXT:
      return copy_item(state_of(hwnd), wParam, lParam);
    case CB_RESETCONTENT:
      state_of(hwnd).items.clear();
      state_of(hwnd).selected = -1;
      redraw(hwnd);
      return 0;
    case CB_SHOWDROPDOWN:
      if (wParam != 0) drop_down(hwnd);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return state_of(hwnd).dropped ? TRUE : FALSE;
    case WM_GETTEXT:
      return copy_text(state_of(hwnd), wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const ComboState& s = state_of(hwnd);
      return s.selected >= 0 ? static_cast<LRESULT>(s.items[static_cast<std::size_t>(s.selected)].size()) : 0;
    }
    case WM_ENABLE:
      redraw(hwnd);
      return 0;
    case WM_SETFONT:
      state_of(hwnd).font = reinterpret_cast<HFONT>(wParam);
      fit_field(hwnd);
      if (LOWORD(lParam) != 0) redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state_of(hwnd).font);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void register_combo_box_class() {
  WNDCLASS wc{};
  wc.style = CS_PARENTDC;
  wc.lpfnWndProc = combo_proc;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = "combobox";
  register_class(wc, true);

  WNDCLASS list{};
  list.style = CS_SAVEBITS;  // what the list covers is put back as it was when it goes
  list.lpfnWndProc = list_proc;
  list.hCursor = arrow_cursor();
  list.lpszClassName = kListClass;
  register_class(list, true);
}

}  // namespace lum::platform::user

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
#include "platform/user/frame.h"
#include "platform/user/popup_window.h"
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
  const TEXTMETRIC tm = font_metrics(nullptr);
  const LONG row = std::max<LONG>(GetSystemMetrics(SM_CYMENU), tm.tmHeight + tm.tmExternalLeading + 2);
  p.side = tm.tmAveCharWidth * 2;
  LONG labels = 0, keys = 0;
  HDC dc = GetDC(nullptr);
  {
    const FontChoice font{dc, nullptr};
    for (const Line& l : p.lines) {
      labels = std::max(labels, text_width(dc, l.label));
      keys = std::max(keys, text_width(dc, l.keys));
    }
  }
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

void paint_line(HDC dc, const Popup& p, std::size_t index) {
  const Line& l = p.lines[index];
  if (l.command == 0) {
    fill_color(dc, l.rect, COLOR_MENU);
    const LONG middle = (l.rect.top + l.rect.bottom) / 2;
    fill_color(dc, RECT{l.rect.left, middle, l.rect.right, middle + 1}, COLOR_MENUTEXT);
    return;
  }
  const bool selected = static_cast<int>(index) == p.selected;
  fill_color(dc, l.rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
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
    const FontChoice font{dc, nullptr};
    for (std::size_t i = 0; i < popup().lines.size(); ++i) paint_line(dc, popup(), i);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK menu_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return popup_default_proc(hwnd, message, wParam, lParam, COLOR_MENU);
  paint(hwnd);
  return 0;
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

// A second press on the box, where and soon after the first that opened it.
bool closes_by_double_click(const MSG& msg, const Opening& o, POINT at) {
  if (!o.by_mouse || msg.message != WM_LBUTTONDOWN) return false;
  if (SendMessage(o.owner, WM_NCHITTEST, 0, MAKELONG(at.x, at.y)) != HTSYSMENU) return false;
  return msg.time - o.time <= GetDoubleClickTime() && std::abs(at.x - o.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(at.y - o.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

TrackStep select(int line) {
  select_line(line);
  return TrackStep::Going;
}

// The open menu's answers to the keys and the mouse; it ends with the
// command chosen.
class MenuMode final : public TrackingMode {
 public:
  explicit MenuMode(const Opening& opening) : opening_(opening) {}
  UINT chosen() const { return chosen_; }

  TrackStep key_down(const MSG& msg) override {
    const int selected = popup().selected;
    switch (msg.wParam) {
      case VK_MENU:
      case VK_F10:
        return TrackStep::Cancelled;
      case VK_UP:
        return select(next_line(selected, -1));
      case VK_DOWN:
        return select(next_line(selected, 1));
      case VK_HOME:
        return select(next_line(-1, 1));
      case VK_END:
        return select(next_line(-1, -1));
      case VK_RETURN:
        return take(selected);
      default:
        return take_mnemonic(msg.wParam);
    }
  }

  TrackStep mouse(const MSG& msg, POINT at) override {
    if (msg.message == WM_MOUSEMOVE) return select(line_at(at));
    if (is_press(msg.message)) return press(msg, at);
    if (!is_release(msg.message)) return TrackStep::Going;
    const int line = line_at(at);
    // Off the lines: the release of the press that opened the menu, or one
    // that chooses nothing.
    return line < 0 ? TrackStep::Going : take(line);
  }

 private:
  // A press anywhere but on the menu leaves it; the second of a
  // double-click on the box closes the window too.
  TrackStep press(const MSG& msg, POINT at) {
    if (inside_popup(at)) return select(line_at(at));
    if (!closes_by_double_click(msg, opening_, at) || !system_command_enabled(opening_.owner, SC_CLOSE))
      return TrackStep::Cancelled;
    chosen_ = SC_CLOSE;
    return TrackStep::Done;
  }
  // A line's command ends the menu; a grey one only beeps.
  TrackStep take(int line) {
    chosen_ = command_of(line);
    return chosen_ != 0 ? TrackStep::Done : TrackStep::Going;
  }
  TrackStep take_mnemonic(WPARAM key) {
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    const int line = letter ? line_with_mnemonic(static_cast<unsigned char>(key)) : -1;
    if (line < 0) {
      MessageBeep(0);
      return TrackStep::Going;
    }
    select_line(line);
    return take(line);
  }

  const Opening& opening_;
  UINT chosen_ = 0;
};

// Below the system-menu box, or above the caption where the screen ends
// first.
POINT menu_place(const Window& w, SIZE size) {
  const FrameInsets f = frame_insets(w.style, w.ex_style);
  // The box starts inside the frame.
  return popup_place(w.window_rect.left + f.left, w.client_rect.top, w.client_rect.top - f.caption, size);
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
  p.hwnd = create_popup(kMenuClass, owner, menu_place(*w, size), size);
  if (p.hwnd == nullptr) {
    p = Popup{};
    return;
  }
  MenuMode mode{opening};
  const UINT chosen = track_popup(p.hwnd, owner, mode) == TrackEnd::Done ? mode.chosen() : 0;
  popup() = Popup{};
  if (chosen != 0 && IsWindow(owner)) SendMessage(owner, WM_SYSCOMMAND, chosen, 0);
}

void register_system_menu_class() { register_popup_class(kMenuClass, menu_proc); }

}  // namespace lum::platform::user

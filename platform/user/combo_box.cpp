// The combo box of the drop-down list kind, as Windows 3.1 draws it: a
// white field with a black frame showing the chosen item, and at its right
// a button with an arrow. A press on it (or F4, or Alt with the down arrow)
// opens the list of items below it; a press on an item chooses it, a press
// elsewhere or Escape leaves the choice as it was, and so does another
// window's taking of the mouse. The arrow keys choose the previous or the
// next item without opening the list. Every change of the choice made by
// the user reaches the parent as CBN_SELCHANGE.
//
// While the list is open it has the mouse and reads the keyboard itself,
// as the system menu does (modal_tracking.h); paints and timer ticks go on.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/popup_window.h"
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

// One line of text in the control's font, with a pixel above and below.
LONG row_height(HFONT font) { return font_metrics(font).tmHeight + 2; }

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
  fill_color(dc, b, COLOR_WINDOWFRAME);
  const RECT face{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  fill_color(dc, face, COLOR_BTNFACE);
  fill_color(dc, RECT{face.left, face.top, face.right - 1, face.top + 1}, COLOR_BTNHIGHLIGHT);
  fill_color(dc, RECT{face.left, face.top, face.left + 1, face.bottom - 1}, COLOR_BTNHIGHLIGHT);
  fill_color(dc, RECT{face.left, face.bottom - 1, face.right, face.bottom}, COLOR_BTNSHADOW);
  fill_color(dc, RECT{face.right - 1, face.top, face.right, face.bottom}, COLOR_BTNSHADOW);
  const LONG middle = (face.left + face.right) / 2;
  const LONG top = face.top + (face.bottom - face.top) / 2 - 4;
  for (LONG i = 0; i < 4; ++i)
    fill_color(dc, RECT{middle - 3 + i, top + i, middle + 4 - i, top + i + 1}, COLOR_BTNTEXT);
  fill_color(dc, RECT{middle - 3, top + 6, middle + 4, top + 7}, COLOR_BTNTEXT);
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
    const FontChoice font{dc, s.font};
    SetBkMode(dc, TRANSPARENT);
    const RECT band{inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1};
    const bool marked = s.focused && !s.dropped;
    if (marked) fill_color(dc, band, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(!enabled(hwnd) ? COLOR_GRAYTEXT : marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{band.left + 2, band.top, band.right - 2, band.bottom};
    DrawText(dc, s.items[static_cast<std::size_t>(s.selected)].c_str(), -1, &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (marked) draw_focus_rect(dc, band);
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
    const FontChoice font{dc, s.font};
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      const RECT r{client.left, static_cast<LONG>(i) * d.row, client.right, static_cast<LONG>(i + 1) * d.row};
      const bool marked = static_cast<int>(i) == d.marked;
      fill_color(dc, r, marked ? COLOR_HIGHLIGHT : COLOR_WINDOW);
      SetTextColor(dc, GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT text{r.left + 3, r.top, r.right - 2, r.bottom};
      DrawText(dc, s.items[i].c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK list_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return popup_default_proc(hwnd, message, wParam, lParam, COLOR_WINDOW);
  paint_list(hwnd);
  return 0;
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

// The open list's answers to the keys and the mouse; it ends with the item
// chosen.
class ListMode final : public TrackingMode {
 public:
  int chosen() const { return chosen_; }

  TrackStep key_down(const MSG& msg) override {
    const int count = static_cast<int>(state_of(drop_list().combo).items.size());
    const int marked = drop_list().marked;
    const bool alt = msg.message == WM_SYSKEYDOWN;
    switch (msg.wParam) {
      case VK_UP:
        return alt ? TrackStep::Cancelled : mark_going(std::max(0, marked - 1));
      case VK_DOWN:
        return alt ? TrackStep::Cancelled : mark_going(std::min(count - 1, marked + 1));
      case VK_HOME:
        return mark_going(0);
      case VK_END:
        return mark_going(count - 1);
      case VK_RETURN:
        return take(marked);
      case VK_F4:
      case VK_TAB:
      case VK_MENU:
        return TrackStep::Cancelled;
      default:
        return TrackStep::Going;
    }
  }

  TrackStep mouse(const MSG& msg, POINT at) override {
    const int item = item_at(at);
    if (msg.message == WM_MOUSEMOVE) return item >= 0 ? mark_going(item) : TrackStep::Going;
    if (is_press(msg.message)) return item >= 0 ? TrackStep::Going : TrackStep::Cancelled;  // off the list leaves it
    if (msg.message != WM_LBUTTONUP) return TrackStep::Going;
    return item >= 0 ? take(item) : TrackStep::Going;  // off the list: the release of the press that opened it
  }

 private:
  static TrackStep mark_going(int index) {
    mark(index);
    return TrackStep::Going;
  }
  TrackStep take(int index) {
    chosen_ = index;
    return TrackStep::Done;
  }

  int chosen_ = -1;
};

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
  // Below the field, or above it where the screen ends first.
  const POINT at = popup_place(field.left, field.bottom, field.top, size);
  d.hwnd = create_popup(kListClass, GetParent(hwnd), at, size);
  if (d.hwnd == nullptr) {
    d = DropList{};
    return;
  }
  s.dropped = true;
  redraw(hwnd);
  ListMode mode;
  const int chosen = track_popup(d.hwnd, hwnd, mode) == TrackEnd::Done ? mode.chosen() : -1;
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

// The text of a drop-down list is its chosen item's.
std::string_view chosen_text(const ComboState& s) {
  return s.selected >= 0 ? std::string_view(s.items[static_cast<std::size_t>(s.selected)]) : std::string_view();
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
      return copy_text_out(chosen_text(state_of(hwnd)), wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(chosen_text(state_of(hwnd)).size());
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
  register_popup_class(kListClass, list_proc);
}

}  // namespace lum::platform::user

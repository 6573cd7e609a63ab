// The single-line edit control: typing, Backspace, Delete, Home, End and
// the arrows (with Shift to select), a caret, a text limit, the password
// style that shows one mark per character and never the text. The text
// scrolls sideways to keep the caret in view.
//
// Typed characters are code page 1252: control characters and the five
// bytes that the code page leaves undefined are refused, and a character
// the code page cannot hold (WM_UNICHAR) is refused with the system's beep,
// so that the field holds exactly what the user saw go in.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/kernel/text/code_page.h"
#include "platform/user/caret.h"
#include "platform/user/cursor.h"
#include "platform/user/controls.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// Counted in characters; EM_LIMITTEXT with zero returns to this value.
constexpr std::size_t kDefaultLimit = 30000;
constexpr LONG kMargin = 2;

// The state of one edit window. Anchor, caret and first_shown are indexes into `text`, where an
// index equal to its size means the end. The methods erase and insert leave these indexes alone,
// so the caller must set them after each change.
struct EditState {
  // The text lives here rather than in the window record; growing it wipes
  // the old buffer, so that a password leaves no copy behind.
  std::vector<char> text;
  std::size_t limit = kDefaultLimit;
  std::size_t anchor = 0;  // the selection runs from the anchor to the caret
  std::size_t caret = 0;
  std::size_t first_shown = 0;  // the first character in view
  char password_char = '*';
  // Null means the system font. The handle is borrowed from WM_SETFONT and is not deleted here.
  HFONT font = nullptr;
  bool focused = false;

  ~EditState() { wipe(text); }

  // Writing through a volatile pointer keeps the compiler from dropping these stores as useless
  // just before the memory is freed. The loop covers the capacity, not just the size, because
  // deleted text may have lain beyond the end.
  static void wipe(std::vector<char>& v) {
    volatile char* p = v.data();
    for (std::size_t i = 0; i < v.capacity(); ++i) p[i] = '\0';
  }
  std::size_t size() const { return text.size(); }
  std::size_t sel_start() const { return std::min(anchor, caret); }
  std::size_t sel_end() const { return std::max(anchor, caret); }
  bool has_selection() const { return anchor != caret; }

  // Growth is done by hand because a vector that reallocates by itself frees its old block with
  // the characters still in it. Room at least doubles: a capacity of 16 becomes 48 or more, so
  // typing seldom copies.
  void reserve_for(std::size_t n) {
    if (n <= text.capacity()) return;
    std::vector<char> bigger;
    bigger.reserve(std::max<std::size_t>(n, text.capacity() * 2 + 16));
    bigger.assign(text.begin(), text.end());
    wipe(text);
    text.swap(bigger);
  }
  // Removes the characters from `from` up to but not including `to`. Erasing 1 to 3 from "abcde"
  // leaves "ade" and then clears slots 3 and 4, where old bytes remain.
  void erase(std::size_t from, std::size_t to) {
    text.erase(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to));
    // The bytes moved off the end still sit in the buffer: clear them.
    volatile char* p = text.data();
    for (std::size_t i = text.size(); i < text.size() + (to - from) && i < text.capacity(); ++i) p[i] = '\0';
  }
  // Reserving first means the vector's own insert finds room and does not reallocate. `s` must not
  // point into `text`, since reserve_for may wipe and free that buffer.
  void insert(std::size_t at, const char* s, std::size_t n) {
    reserve_for(text.size() + n);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), s, s + n);
  }
};

// The pointer is not checked, so `hwnd` must be a window that carries an EditState.
EditState& state_of(HWND hwnd) { return *control_state<EditState>(hwnd); }

DWORD style_of(HWND hwnd) {
  const Window* w = find_window(hwnd);
  return w != nullptr ? w->style : 0;
}

bool is_password(HWND hwnd) { return (style_of(hwnd) & ES_PASSWORD) != 0; }

// Code page 1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D without a character.
bool typeable(unsigned char c) {
  // Enter, Tab and Escape are dropped here without a sound. Backspace is below 0x20 too, so
  // type_character has to handle it before asking.
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// What the control shows: the text, or one mark per character.
std::vector<char> shown_text(HWND hwnd) {
  // The result has one entry per character of the text, so an index into one is valid in the
  // other, and a password field is measured by its marks rather than its letters.
  const EditState& s = state_of(hwnd);
  if (is_password(hwnd)) return std::vector<char>(s.size(), s.password_char);
  return s.text;
}

LONG text_width(HDC dc, const char* text, std::size_t n) {
  if (n == 0) return 0;
  SIZE size{0, 0};
  GetTextExtentPoint(dc, text, static_cast<int>(n), &size);
  return size.cx;
}

struct Layout {
  LONG left = kMargin;
  LONG top = 0;
  LONG height = 0;
  LONG right = 0;
};

// On success the caller must select `old_font` back and then release the DC. On a null return
// neither is due.
HDC open_dc(HWND hwnd, HGDIOBJ& old_font) {
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return nullptr;
  const EditState& s = state_of(hwnd);
  old_font = SelectObject(dc, s.font != nullptr ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
  return dc;
}

// Needs the DC from open_dc, because the height comes from the selected font. A client area 100
// wide and 20 high with a 16-high font gives top 2 and right 98; a font taller than the field
// starts at 0.
Layout layout_of(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  Layout l;
  l.height = tm.tmHeight;
  l.top = std::max<LONG>(0, (client.bottom - tm.tmHeight) / 2);
  l.right = client.right - kMargin;
  return l;
}

// Scrolls so that the caret stands inside the field.
void keep_caret_in_view(HWND hwnd, HDC dc, const Layout& l, const std::vector<char>& shown) {
  EditState& s = state_of(hwnd);
  if (s.first_shown > s.caret) s.first_shown = s.caret;
  const LONG room = std::max<LONG>(1, l.right - l.left);
  // Drops characters from the left one at a time until the caret fits. With 10-pixel characters,
  // 96 pixels of room and the caret at 12, the widths 120, 110 and 100 are too wide and 90 fits,
  // so first_shown ends at 3.
  while (s.first_shown < s.caret && text_width(dc, shown.data() + s.first_shown, s.caret - s.first_shown) > room)
    ++s.first_shown;
}

// `index` must not be below `first`: the difference is unsigned and would wrap to a huge length.
LONG x_of(HDC dc, const Layout& l, const std::vector<char>& shown, std::size_t first, std::size_t index) {
  return l.left + text_width(dc, shown.data() + first, index - first);
}

// Does nothing without the focus. With it, the view may scroll as well, since first_shown is
// settled before the position is measured.
void place_caret(HWND hwnd) {
  EditState& s = state_of(hwnd);
  if (!s.focused) return;
  HGDIOBJ old = nullptr;
  HDC dc = open_dc(hwnd, old);
  if (dc == nullptr) return;
  const Layout l = layout_of(hwnd, dc);
  const std::vector<char> shown = shown_text(hwnd);
  keep_caret_in_view(hwnd, dc, l, shown);
  const LONG x = x_of(dc, l, shown, s.first_shown, s.caret);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  SetCaretPos(x, l.top);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  // This pair only marks the window as painted; the drawing below covers the whole client area
  // through a DC of its own.
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  EditState& s = state_of(hwnd);
  HGDIOBJ old = nullptr;
  HDC dc = open_dc(hwnd, old);
  if (dc == nullptr) return;
  caret_painted_over(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, control_colors(hwnd, dc, kCtlColorEdit));
  const Layout l = layout_of(hwnd, dc);
  const std::vector<char> shown = shown_text(hwnd);
  keep_caret_in_view(hwnd, dc, l, shown);
  const bool disabled = (style_of(hwnd) & WS_DISABLED) != 0;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  const std::size_t first = s.first_shown;
  if (shown.size() > first) TextOut(dc, l.left, l.top, shown.data() + first, static_cast<int>(shown.size() - first));
  // The selection shows only while the field has the focus.
  if (s.focused && s.has_selection() && s.sel_end() > first) {
    // A selection that begins left of the view is cut to the visible part: with 2 to 8 selected
    // and first_shown at 5, the band covers 5 to 8. That stretch of text is then drawn a second
    // time over the band in the highlight colour.
    const std::size_t from = std::max(first, s.sel_start());
    const RECT band{x_of(dc, l, shown, first, from), l.top, x_of(dc, l, shown, first, s.sel_end()), l.top + l.height};
    FillRect(dc, &band, system_color_brush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOut(dc, band.left, l.top, shown.data() + from, static_cast<int>(s.sel_end() - from));
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  place_caret(hwnd);
  caret_redraw(hwnd);
}

// Call this once text, caret and anchor are settled, because the parent may read the field while
// it handles these notifications. The caret on screen is moved by the repaint, not here.
void changed(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  notify_parent(hwnd, EN_UPDATE);
  notify_parent(hwnd, EN_CHANGE);
}

void moved(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  place_caret(hwnd);
}

void delete_selection(EditState& s) {
  s.erase(s.sel_start(), s.sel_end());
  // sel_start still gives the old start, as erase touched neither anchor nor caret.
  s.caret = s.anchor = s.sel_start();
}

void type_character(HWND hwnd, unsigned char c) {
  EditState& s = state_of(hwnd);
  if (c == '\b') {
    if (s.has_selection()) {
      delete_selection(s);
    } else if (s.caret > 0) {
      s.erase(s.caret - 1, s.caret);
      s.anchor = --s.caret;
    } else {
      return;
    }
    changed(hwnd);
    return;
  }
  if (!typeable(c)) return;
  // The selection is counted as already gone because the character replaces it. In a full field
  // with a limit of 10, typing over 3 selected characters passes (7 is below 10), while with
  // nothing selected the parent gets EN_MAXTEXT and the text stays as it is.
  if (s.size() - (s.sel_end() - s.sel_start()) >= s.limit) {
    notify_parent(hwnd, EN_MAXTEXT);
    return;
  }
  if (s.has_selection()) delete_selection(s);
  const char ch = static_cast<char>(c);
  s.insert(s.caret, &ch, 1);
  s.anchor = ++s.caret;
  changed(hwnd);
}

void key_down(HWND hwnd, WPARAM key) {
  EditState& s = state_of(hwnd);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  std::size_t to = s.caret;
  switch (key) {
    case VK_HOME: to = 0; break;
    case VK_END: to = s.size(); break;
    case VK_LEFT: to = s.caret > 0 ? s.caret - 1 : 0; break;
    case VK_RIGHT: to = std::min(s.size(), s.caret + 1); break;
    case VK_DELETE:
      if (s.has_selection()) {
        delete_selection(s);
      } else if (s.caret < s.size()) {
        s.erase(s.caret, s.caret + 1);
      } else {
        // Nothing lies after the caret, so the parent is not told of a change.
        return;
      }
      changed(hwnd);
      return;
    default:
      return;
  }
  s.caret = to;
  // Leaving the anchor behind is what makes a selection. With anchor 2 and caret 5, Left moves the
  // caret to 4; with Shift 2 to 4 stays selected, without it the selection is gone.
  if (!shift) s.anchor = to;
  moved(hwnd);
}

// The character boundary nearest to the client x coordinate.
std::size_t index_at(HWND hwnd, LONG x) {
  EditState& s = state_of(hwnd);
  HGDIOBJ old = nullptr;
  HDC dc = open_dc(hwnd, old);
  if (dc == nullptr) return s.caret;
  const Layout l = layout_of(hwnd, dc);
  const std::vector<char> shown = shown_text(hwnd);
  std::size_t best = s.first_shown;
  LONG best_distance = -1;
  // The end of the text is a boundary too, hence `<=`. With 10-pixel characters from x = 2, a
  // click at 8 is 6 from the first boundary and 4 from the second, giving index 1; a tie keeps the
  // earlier one.
  for (std::size_t i = s.first_shown; i <= shown.size(); ++i) {
    const LONG d = std::abs(x_of(dc, l, shown, s.first_shown, i) - x);
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return best;
}

// Null counts as empty text. The old characters are cleared before the new ones go in, so `text`
// must not point into this field's own buffer. The typing limit is not applied, and the parent
// hears of the change just as it does for typing.
void set_text(HWND hwnd, const char* text) {
  EditState& s = state_of(hwnd);
  s.erase(0, s.size());
  const std::size_t n = text != nullptr ? std::strlen(text) : 0;
  s.insert(0, text != nullptr ? text : "", n);
  s.caret = s.anchor = s.first_shown = 0;
  changed(hwnd);
  place_caret(hwnd);
}

LRESULT copy_text(HWND hwnd, WPARAM size, LPARAM buffer) {
  const EditState& s = state_of(hwnd);
  // The length is passed along because the stored text has no terminating zero. This is the real
  // text, not the marks, so a dialog can read what was entered in a password field.
  return copy_text_out(std::string_view(s.text.data(), s.size()), size, buffer);
}

void set_selection(HWND hwnd, LPARAM range) {
  EditState& s = state_of(hwnd);
  const WORD start = LOWORD(range);
  const WORD end = HIWORD(range);
  s.anchor = std::min<std::size_t>(start, s.size());
  // An end of 0xFFFF means the end of the text. move_dialog_focus sends 0 and 0xFFFF, which in
  // "hello" puts the anchor at 0 and the caret at 5 and so selects everything.
  s.caret = end == 0xFFFF ? s.size() : std::min<std::size_t>(end, s.size());
  moved(hwnd);
}

// TRUE: the field takes characters as code points.
LRESULT type_unicode(HWND hwnd, WPARAM character) {
  if (character == UNICODE_NOCHAR) return TRUE;
  if (const auto byte = code_page_byte_of(static_cast<char32_t>(character))) {
    // Going through type_character applies the same limit and refusals as WM_CHAR.
    type_character(hwnd, *byte);
  } else {
    MessageBeep(MB_OK);
  }
  return FALSE;
}

void focus_gained(HWND hwnd) {
  EditState& s = state_of(hwnd);
  // Must be set before place_caret, which returns at once for a field without the focus.
  s.focused = true;
  HGDIOBJ old = nullptr;
  HDC dc = open_dc(hwnd, old);
  LONG height = 16;
  if (dc != nullptr) {
    height = layout_of(hwnd, dc).height;
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
  // The caret has to exist before it can be placed, and it stays hidden until ShowCaret, so it
  // first appears in the right spot.
  CreateCaret(hwnd, nullptr, GetSystemMetrics(SM_CXBORDER), height);
  place_caret(hwnd);
  ShowCaret(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  notify_parent(hwnd, EN_SETFOCUS);
}

void focus_lost(HWND hwnd) {
  EditState& s = state_of(hwnd);
  // Anchor and caret are kept; the repaint merely hides the highlight, and the same selection
  // shows again when the focus returns.
  s.focused = false;
  DestroyCaret();
  InvalidateRect(hwnd, nullptr, FALSE);
  notify_parent(hwnd, EN_KILLFOCUS);
}

LRESULT CALLBACK edit_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr) {
        EditState& s = state_of(hwnd);
        // The window's name becomes the first text, with the caret left at 0 and no notification
        // to the parent.
        s.insert(0, cs->lpszName, std::strlen(cs->lpszName));
      }
      return 0;
    }
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, since paint fills the whole client area itself.
      return 1;
    case WM_GETDLGCODE:
      // These answers steer IsDialogMessage: letters are not taken as mnemonics, arrows stay in
      // the field, and the text is selected when the dialog moves the focus here. Tab, Enter and
      // Escape remain with the dialog.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
      focus_gained(hwnd);
      return 0;
    case WM_KILLFOCUS:
      focus_lost(hwnd);
      return 0;
    case WM_CHAR:
      type_character(hwnd, static_cast<unsigned char>(wParam));
      return 0;
    case WM_UNICHAR:
      return type_unicode(hwnd, wParam);
    case WM_KEYDOWN:
      key_down(hwnd, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      // Focus comes first, because moved places the caret only in a focused field.
      SetFocus(hwnd);
      EditState& s = state_of(hwnd);
      // The cast to SHORT keeps an x left of the client area negative instead of turning it into a
      // large number.
      s.caret = s.anchor = index_at(hwnd, static_cast<SHORT>(LOWORD(lParam)));
      moved(hwnd);
      return 0;
    }
    case WM_SETTEXT:
      set_text(hwnd, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return copy_text(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(state_of(hwnd).size());
    case EM_LIMITTEXT:
      state_of(hwnd).limit = wParam == 0 ? kDefaultLimit : static_cast<std::size_t>(wParam);
      return 0;
    case EM_SETSEL:
      set_selection(hwnd, lParam);
      return 0;
    case EM_GETSEL: {
      const EditState& s = state_of(hwnd);
      return MAKELONG(s.sel_start(), s.sel_end());
    }
    case EM_SETPASSWORDCHAR:
      state_of(hwnd).password_char = static_cast<char>(wParam != 0 ? wParam : '*');
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_GETPASSWORDCHAR:
      // Converted through unsigned char so that a mark of 0x80 or above does not come back
      // negative.
      return static_cast<unsigned char>(state_of(hwnd).password_char);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      state_of(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state_of(hwnd).font);
    case WM_DESTROY:
      forget_caret_of(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Has to run before any window of class "edit" is created.
void register_edit_class() {
  WNDCLASS wc{};
  wc.style = CS_PARENTDC;
  wc.lpfnWndProc = edit_proc;
  wc.hCursor = arrow_cursor();
  wc.lpszClassName = "edit";
  register_class(wc, true);
}

}  // namespace lum::platform::user

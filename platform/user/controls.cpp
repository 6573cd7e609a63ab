/*
 * Shared helpers of the controls: they register the window classes, carry a control's messages to
 * its parent, and measure, copy and paint for it. The two functions that address the parent look
 * the control up first and manage without a parent. Brushes come from one cache that fill_color
 * and control_colors share. FontChoice ties a font to a scope, so font_metrics restores the DC
 * before releasing it.
 */
#include "platform/user/controls.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/user/window.h"

namespace lum::platform::user {

void register_control_classes() {
  register_dialog_class();
  register_static_class();
  register_button_class();
  register_edit_class();
  register_combo_box_class();
  register_help_class();
  register_system_menu_class();
}

// SendMessage returns only after the parent has handled the command, and that handler may destroy
// the control, so a caller must check the window again before using it further.
void notify_parent(HWND control, WORD code) {
  const Window* w = find_window(control);
  if (w == nullptr || w->parent == nullptr) return;
  SendMessage(w->parent, WM_COMMAND, w->id, MAKELONG(reinterpret_cast<std::uintptr_t>(control), code));
}

void draw_focus_rect(HDC dc, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  // Every other pixel, counted round the rectangle, as the platform's
  // focus rectangle looks.
  for (LONG x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, ink);
    SetPixel(dc, x, r.bottom - 1, ink);
  }
  for (LONG y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, ink);
    SetPixel(dc, r.right - 1, y, ink);
  }
}

unsigned char mnemonic_of(const char* text) {
  if (text == nullptr) return 0;
  for (std::size_t i = 0; text[i] != '\0'; ++i) {
    if (text[i] != '&') continue;
    // A doubled "&" stands for a literal one, so both are passed over: "A && &B" gives 'B', while
    // a single "&" at the end gives 0.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i + 1]);
    if (c == 0) return 0;
    // AnsiUpper takes a value with a zero high word as one character, not as a string pointer;
    // going through unsigned char keeps letters above 127 from sign-extending into an address.
    const auto upper = reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c))));
    return static_cast<unsigned char>(upper & 0xFF);
  }
  return 0;
}

HBRUSH system_color_brush(int color_index) {
  // Made once per colour; the colours do not change while the program runs.
  static std::map<int, HBRUSH> brushes;
  auto it = brushes.find(color_index);
  if (it != brushes.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(GetSysColor(color_index));
  brushes[color_index] = brush;
  return brush;
}

void fill_color(HDC dc, const RECT& r, int color_index) { FillRect(dc, &r, system_color_brush(color_index)); }

FontChoice::FontChoice(HDC dc, HFONT font)
    : dc_(dc), before_(SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT))) {}

FontChoice::~FontChoice() { SelectObject(dc_, before_); }

TEXTMETRIC font_metrics(HFONT font) {
  HDC dc = GetDC(nullptr);
  TEXTMETRIC tm{};
  {
    const FontChoice chosen{dc, font};
    GetTextMetrics(dc, &tm);
  }
  ReleaseDC(nullptr, dc);
  return tm;
}

LRESULT copy_text_out(std::string_view text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || size == 0) return 0;
  // A size of 0 is turned away above because size - 1 would wrap round. "Hello" into 4 bytes gives
  // "Hel" and the answer 3.
  const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  if (n > 0) std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

HBRUSH control_colors(HWND control, HDC dc, WORD kind) {
  const Window* w = find_window(control);
  if (w != nullptr && w->parent != nullptr) {
    const LRESULT answer = SendMessage(w->parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                       MAKELONG(reinterpret_cast<std::uintptr_t>(control), kind));
    if (answer != 0) return reinterpret_cast<HBRUSH>(answer);
  }
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return system_color_brush(COLOR_WINDOW);
}

}  // namespace lum::platform::user

#include "platform/user/controls.h"

#include <map>

#include "platform/user/window.h"

namespace lum::platform::user {

void register_control_classes() {
  register_dialog_class();
  register_static_class();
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

#include "platform/user/window_move.h"

#include <algorithm>

#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr LONG kKeyStep = 8;

struct Move {
  HWND hwnd = nullptr;
  RECT original{};
  POINT pointer_start{0, 0};
  POINT by_keys{0, 0};
  POINT by_pointer{0, 0};
};

// The top-left corner `wanted` moved in as far as needed to keep the window
// on the screen (or, for a window larger than the screen, the screen inside
// the window).
LONG on_screen(LONG wanted, LONG size, LONG screen) {
  const LONG low = std::min<LONG>(0, screen - size);
  const LONG high = std::max<LONG>(0, screen - size);
  return std::clamp(wanted, low, high);
}

void place(const Move& m) {
  const LONG width = m.original.right - m.original.left;
  const LONG height = m.original.bottom - m.original.top;
  const LONG left = on_screen(m.original.left + m.by_keys.x + m.by_pointer.x, width, GetSystemMetrics(SM_CXSCREEN));
  const LONG top = on_screen(m.original.top + m.by_keys.y + m.by_pointer.y, height, GetSystemMetrics(SM_CYSCREEN));
  RECT now{};
  GetWindowRect(m.hwnd, &now);
  if (now.left != left || now.top != top) MoveWindow(m.hwnd, left, top, width, height, TRUE);
}

enum class Step { Going, Placed, PutBack };

Step on_key(const MSG& msg, Move& m) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Step::Going;
  switch (msg.wParam) {
    case VK_LEFT: m.by_keys.x -= kKeyStep; break;
    case VK_RIGHT: m.by_keys.x += kKeyStep; break;
    case VK_UP: m.by_keys.y -= kKeyStep; break;
    case VK_DOWN: m.by_keys.y += kKeyStep; break;
    case VK_RETURN: return Step::Placed;
    case VK_ESCAPE: return Step::PutBack;
    default: return Step::Going;
  }
  place(m);
  return Step::Going;
}

bool is_press(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
         message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
}

Step on_mouse(const MSG& msg, Move& m, bool by_drag) {
  if (msg.message == WM_MOUSEMOVE) {
    POINT at{};
    GetCursorPos(&at);
    m.by_pointer = POINT{at.x - m.pointer_start.x, at.y - m.pointer_start.y};
    place(m);
    return Step::Going;
  }
  if (by_drag && msg.message == WM_LBUTTONUP) return Step::Placed;
  if (!by_drag && is_press(msg.message)) return Step::Placed;
  return Step::Going;
}

bool is_key_message(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }
bool is_mouse_message(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

void track_move(HWND hwnd, bool by_drag) {
  Move m;
  m.hwnd = hwnd;
  if (!GetWindowRect(hwnd, &m.original)) return;
  GetCursorPos(&m.pointer_start);
  const HWND previous_capture = SetCapture(hwnd);
  Step step = Step::Going;
  while (step == Step::Going) {
    MSG msg{};
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (is_key_message(msg.message)) {
      step = on_key(msg, m);
    } else if (is_mouse_message(msg.message)) {
      step = on_mouse(msg, m, by_drag);
    } else {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!IsWindow(hwnd)) return;
  }
  if (step == Step::PutBack) {
    m.by_keys = m.by_pointer = POINT{0, 0};
    place(m);
  }
  if (GetCapture() == hwnd) SetCapture(previous_capture);
}

}  // namespace lum::platform::user

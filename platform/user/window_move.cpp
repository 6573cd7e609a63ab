#include "platform/user/window_move.h"

#include <algorithm>

#include "platform/user/modal_tracking.h"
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

// The arrow keys move the window a step, Enter places it; the mouse moves
// it as far as the pointer goes, and the release that ends a drag or any
// press after the menu's Move places it.
class MoveMode final : public TrackingMode {
 public:
  MoveMode(Move& move, bool by_drag) : move_(move), by_drag_(by_drag) {}

  TrackStep key_down(const MSG& msg) override {
    switch (msg.wParam) {
      case VK_LEFT: move_.by_keys.x -= kKeyStep; break;
      case VK_RIGHT: move_.by_keys.x += kKeyStep; break;
      case VK_UP: move_.by_keys.y -= kKeyStep; break;
      case VK_DOWN: move_.by_keys.y += kKeyStep; break;
      case VK_RETURN: return TrackStep::Done;
      default: return TrackStep::Going;
    }
    place(move_);
    return TrackStep::Going;
  }

  TrackStep mouse(const MSG& msg, POINT pointer) override {
    if (msg.message == WM_MOUSEMOVE) {
      move_.by_pointer = POINT{pointer.x - move_.pointer_start.x, pointer.y - move_.pointer_start.y};
      place(move_);
      return TrackStep::Going;
    }
    const bool placed = by_drag_ ? msg.message == WM_LBUTTONUP : is_press(msg.message);
    return placed ? TrackStep::Done : TrackStep::Going;
  }

 private:
  Move& move_;
  bool by_drag_;
};

}  // namespace

void track_move(HWND hwnd, bool by_drag) {
  Move m;
  m.hwnd = hwnd;
  if (!GetWindowRect(hwnd, &m.original)) return;
  GetCursorPos(&m.pointer_start);
  MoveMode mode{m, by_drag};
  if (run_tracking(hwnd, hwnd, mode) != TrackEnd::Cancelled) return;
  m.by_keys = m.by_pointer = POINT{0, 0};
  place(m);
}

}  // namespace lum::platform::user

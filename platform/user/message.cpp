/*
 * Tests messages against a filter's window and number range, and builds a message from its four
 * arguments plus the tick count and cursor position read at that moment.
 */
#include "platform/user/message.h"

#include "platform/backend/backend.h"
#include "platform/user/cursor.h"

namespace lum::platform::user {

bool MessageFilter::matches_window(HWND target) const { return hwnd == nullptr || hwnd == target; }

bool MessageFilter::matches_message(UINT message) const {
  if (first == 0 && last == 0) return true;
  // Both ends count: with first 5 and last 8, 5 and 8 pass and 9 does not.
  return message >= first && message <= last;
}

bool MessageFilter::matches(const MSG& msg) const {
  return matches_window(msg.hwnd) && matches_message(msg.message);
}

MSG stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = static_cast<DWORD>(lum::platform::current_backend().read_tick_ms());
  msg.pt = cursor_position();
  return msg;
}

}  // namespace lum::platform::user

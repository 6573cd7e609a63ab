// GetMessage, PeekMessage and DispatchMessage: the message loop's calls,
// above the queue, the input, painting and the timers that make messages.
// When nothing is waiting the screen's changes are shown before the loop
// sleeps or PeekMessage says so.
#include <optional>

#include "platform/backend/backend.h"
#include "platform/gdi/display_surface.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/startup.h"
#include "platform/user/timers.h"
#include "platform/user/update_regions.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// One look at everything that could make a message, without waiting.
std::optional<MSG> look(const MessageFilter& filter, bool remove) {
  if (auto m = take_posted(filter, remove)) return m;
  poll_input();
  if (auto m = take_input(filter, remove)) return m;
  if (auto m = take_quit(filter, remove)) return m;
  if (filter.matches_message(WM_PAINT)) {
    if (HWND h = window_needing_paint(filter)) return stamped(h, WM_PAINT, 0, 0);
  }
  if (filter.matches_message(WM_TIMER)) {
    if (auto m = take_due_timer(filter, remove)) return m;
  }
  return std::nullopt;
}

}  // namespace

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  ensure_started();
  const MessageFilter filter{hwnd, first, last};
  std::optional<MSG> m = look(filter, (remove & PM_REMOVE) != 0);
  if (!m) {
    lum::platform::gdi::present_changes();
    return FALSE;
  }
  if ((remove & PM_REMOVE) != 0) note_taken(*m);
  if (msg != nullptr) *msg = *m;
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  ensure_started();
  const MessageFilter filter{hwnd, first, last};
  for (;;) {
    if (std::optional<MSG> m = look(filter, true)) {
      note_taken(*m);
      if (msg != nullptr) *msg = *m;
      return m->message == WM_QUIT ? FALSE : TRUE;
    }
    lum::platform::gdi::present_changes();
    // Nothing can ever arrive: the run is over, as if the program had quit.
    if (!lum::platform::current_backend().wait_for_input(next_timer_due())) PostQuitMessage(0);
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), static_cast<DWORD>(lum::platform::current_backend().read_tick_ms()));
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  const LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) validate_if_unpainted(msg->hwnd);
  return result;
}

#include "platform/user/message_queue.h"

#include <deque>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/platform_state.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;
  int quit_code = 0;
  MSG last{};  // the message last taken, for GetMessageTime and GetMessagePos
};

Queue& queue() {
  static Queue q;
  return q;
}

std::optional<MSG> take_from(std::deque<MSG>& from, const MessageFilter& filter, bool remove) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (!filter.matches(*it)) continue;
    MSG msg = *it;
    if (remove) from.erase(it);
    return msg;
  }
  return std::nullopt;
}

// One look at everything that could make a message, without waiting.
std::optional<MSG> look(const MessageFilter& filter, bool remove) {
  Queue& q = queue();
  if (auto m = take_from(q.posted, filter, remove)) return m;
  poll_input();
  if (auto m = take_from(q.input, filter, remove)) return m;
  if (q.quit && filter.matches_message(WM_QUIT)) {
    if (remove) q.quit = false;
    return stamped(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
  }
  if (filter.matches_message(WM_PAINT)) {
    if (HWND h = window_needing_paint(filter)) return stamped(h, WM_PAINT, 0, 0);
  }
  if (filter.matches_message(WM_TIMER)) {
    if (auto m = take_due_timer(filter, remove)) return m;
  }
  return std::nullopt;
}

}  // namespace

void queue_input_message(const MSG& msg) { queue().input.push_back(msg); }

void drop_messages_for(HWND hwnd) {
  Queue& q = queue();
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

bool input_waiting() { return !queue().input.empty(); }

bool messages_waiting() { return !queue().posted.empty() || !queue().input.empty(); }

void reset_queue() { queue() = Queue{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  ensure_started();
  const MessageFilter filter{hwnd, first, last};
  std::optional<MSG> m = look(filter, (remove & PM_REMOVE) != 0);
  if (!m) {
    present_changes();
    return FALSE;
  }
  if ((remove & PM_REMOVE) != 0) queue().last = *m;
  if (msg != nullptr) *msg = *m;
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  ensure_started();
  const MessageFilter filter{hwnd, first, last};
  for (;;) {
    if (std::optional<MSG> m = look(filter, true)) {
      queue().last = *m;
      if (msg != nullptr) *msg = *m;
      return m->message == WM_QUIT ? FALSE : TRUE;
    }
    present_changes();
    if (!lum::platform::current_backend().wait_for_input(next_timer_due())) {
      // Nothing can ever arrive: the run is over, as if the program had quit.
      Queue& q = queue();
      q.quit = true;
      q.quit_code = 0;
    }
  }
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd != nullptr && find_window(hwnd) == nullptr) return FALSE;
  queue().posted.push_back(stamped(hwnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  queue().quit = true;
  queue().quit_code = exit_code;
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

LONG GetMessageTime(void) { return static_cast<LONG>(queue().last.time); }

DWORD GetMessagePos(void) {
  const POINT p = queue().last.pt;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

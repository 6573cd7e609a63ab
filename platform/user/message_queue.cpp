/*
 * Keeps posted messages and input messages in two separate lists, oldest first, and the quit
 * request as a flag, so that the message loop can take from each in turn. Taking does not record
 * anything: the caller passes what it took to note_taken, and GetMessageTime and GetMessagePos
 * answer from that copy.
 */
#include "platform/user/message_queue.h"

#include <deque>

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
    // Messages that fail the filter keep their place for a later call.
    if (!filter.matches(*it)) continue;
    // Copied first, because erasing ends the life of the element.
    MSG msg = *it;
    if (remove) from.erase(it);
    return msg;
  }
  return std::nullopt;
}

}  // namespace

void queue_input_message(const MSG& msg) { queue().input.push_back(msg); }

std::optional<MSG> take_posted(const MessageFilter& filter, bool remove) {
  return take_from(queue().posted, filter, remove);
}

std::optional<MSG> take_input(const MessageFilter& filter, bool remove) {
  return take_from(queue().input, filter, remove);
}

std::optional<MSG> take_quit(const MessageFilter& filter, bool remove) {
  Queue& q = queue();
  if (!q.quit || !filter.matches_message(WM_QUIT)) return std::nullopt;
  if (remove) q.quit = false;
  // Made when it is taken, so its time and position are not those of PostQuitMessage.
  return stamped(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
}

void note_taken(const MSG& msg) { queue().last = msg; }

void drop_messages_for(HWND hwnd) {
  Queue& q = queue();
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

bool input_waiting() { return !queue().input.empty(); }

void reset_queue() { queue() = Queue{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and queues a message for no window; a handle that names none is
  // refused.
  if (hwnd != nullptr && find_window(hwnd) == nullptr) return FALSE;
  queue().posted.push_back(stamped(hwnd, message, wParam, lParam));
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  // A second call before the quit is taken replaces the exit code and does not add a second
  // WM_QUIT.
  queue().quit = true;
  queue().quit_code = exit_code;
}

LONG GetMessageTime(void) { return static_cast<LONG>(queue().last.time); }

DWORD GetMessagePos(void) {
  const POINT p = queue().last.pt;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

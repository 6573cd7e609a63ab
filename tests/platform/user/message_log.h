// A window class that writes down every message it receives, for tests of
// the order in which the platform sends and posts them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_session.h"
#include "win16.h"

namespace lum::test {

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages the log leaves out unless asked: the platform's chatter about
// the cursor and the frame.
inline bool is_chatter(UINT m) { return m == WM_NCHITTEST || m == WM_SETCURSOR || m == WM_GETTEXT; }

struct MessageLog {
  std::vector<LoggedMessage> entries;
  // Called for each message before DefWindowProc; a handler that returns
  // true answers the message with `result` itself.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)> handler;

  std::vector<UINT> messages(bool with_chatter = false) const {
    std::vector<UINT> out;
    for (const auto& e : entries)
      if (with_chatter || !is_chatter(e.message)) out.push_back(e.message);
    return out;
  }
  std::vector<UINT> messages_to(HWND hwnd) const {
    std::vector<UINT> out;
    for (const auto& e : entries)
      if (e.hwnd == hwnd && !is_chatter(e.message)) out.push_back(e.message);
    return out;
  }
  int count(UINT message) const {
    int n = 0;
    for (const auto& e : entries) n += e.message == message ? 1 : 0;
    return n;
  }
  void clear() { entries.clear(); }
};

MessageLog& message_log();

// Registers the logging class under `name` (style as given, black brush).
void register_logging_class(const char* name, UINT style = 0, HBRUSH background = nullptr);

// A logging top-level popup window at (x, y) of size w by h.
HWND create_logging_window(const char* class_name, DWORD style, DWORD ex_style, int x, int y, int w,
                           int h, HWND parent = nullptr);

// A readable name for a message number, for failure messages.
std::string message_name(UINT message);
std::string message_names(const std::vector<UINT>& messages);

}  // namespace lum::test

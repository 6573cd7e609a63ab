// A message as the queue hands it out: the record, stamped with the tick
// count and cursor position of its making, and the filter GetMessage and
// PeekMessage pick messages by. The queue, the timers and painting all make
// or pick messages; this header is what they share.
#pragma once

#include "win16.h"

namespace lum::platform::user {

struct MessageFilter {
  HWND hwnd = nullptr;  // nullptr: any window of the task
  UINT first = 0;
  UINT last = 0;  // first = last = 0: every message
  bool matches(const MSG& msg) const;
  bool matches_window(HWND target) const;
  bool matches_message(UINT message) const;
};

// The stamp of a message made now: tick count and cursor position.
MSG stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace lum::platform::user

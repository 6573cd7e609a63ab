// Timers: each has a due time on the backend's tick clock. A due timer
// makes one WM_TIMER when the queue is otherwise empty; taking it moves the
// due time on by whole intervals past now, so ticks missed while the
// program was busy are not made up.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/user/message.h"
#include "win16.h"

namespace lum::platform::user {

// The earliest due time of any timer, if one runs.
std::optional<std::uint64_t> next_timer_due();

// The WM_TIMER of the first due timer that passes the filter (removing it
// re-arms the timer).
std::optional<MSG> take_due_timer(const MessageFilter& filter, bool remove);

void kill_timers_of(HWND hwnd);

// Tests can lower the number of timers the system has (32 on the platform)
// to see SetTimer fail.
void set_timer_capacity(int count);

void reset_timers();

}  // namespace lum::platform::user

/*
 * Keeps the running timers in one unsorted list and turns those that are due into WM_TIMER
 * messages. SetTimer adds or restarts an entry with an absolute due time, next_timer_due tells how
 * soon one falls due, and take_due_timer builds the message and moves the due time on. Due times
 * use the backend's 64-bit tick count.
 */
#include "platform/user/timers.h"

#include <algorithm>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

constexpr UINT kMinimumInterval = 10;  // ms; shorter intervals are raised to this
constexpr int kDefaultCapacity = 32;

struct Timer {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;
};

struct Timers {
  std::vector<Timer> list;
  int capacity = kDefaultCapacity;
  UINT next_task_id = 0x7F00;  // ids for timers without a window
};

Timers& timers() {
  static Timers t;
  return t;
}

std::uint64_t now() { return current_backend().read_tick_ms(); }

}  // namespace

// The result is an absolute tick, not a delay, and it may already have passed.
std::optional<std::uint64_t> next_timer_due() {
  const auto& list = timers().list;
  if (list.empty()) return std::nullopt;
  std::uint64_t due = list.front().due;
  for (const Timer& t : list) due = std::min(due, t.due);
  return due;
}

// With `remove` false the timer keeps its due time, so the next call can find it again.
std::optional<MSG> take_due_timer(const MessageFilter& filter, bool remove) {
  const std::uint64_t t = now();
  // The timer most overdue goes first, so that several timers take turns.
  Timer* pick = nullptr;
  for (Timer& timer : timers().list) {
    if (timer.due > t || !filter.matches_window(timer.hwnd)) continue;
    if (pick == nullptr || timer.due < pick->due) pick = &timer;
  }
  if (pick == nullptr) return std::nullopt;
  MSG msg = stamped(pick->hwnd, WM_TIMER, pick->id, reinterpret_cast<LPARAM>(pick->proc));
  if (remove) {
    // Due at 1000 with interval 100 and taken at 1250, missed is 2 and the new due time is 1300.
    // SetTimer's minimum keeps the divisor above zero.
    const std::uint64_t missed = (t - pick->due) / pick->interval;
    pick->due += (missed + 1) * pick->interval;
  }
  return msg;
}

void kill_timers_of(HWND hwnd) {
  std::erase_if(timers().list, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

void set_timer_capacity(int count) { timers().capacity = std::max(0, count); }

void reset_timers() { timers() = Timers{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd != nullptr && find_window(hwnd) == nullptr) return 0;
  Timers& all = timers();
  const UINT interval = std::max(elapse_ms, kMinimumInterval);
  // Only a window's timer can be restarted by its id. Without a window the id passed in is ignored
  // and a new timer is made.
  if (hwnd != nullptr) {
    for (Timer& t : all.list) {
      if (t.hwnd == hwnd && t.id == id) {  // the same timer again: restart it
        t.interval = interval;
        t.proc = proc;
        t.due = now() + interval;
        return id != 0 ? id : 1;
      }
    }
  }
  // Checked after the restart loop, so an existing timer can be restarted even when the list is
  // full.
  if (static_cast<int>(all.list.size()) >= all.capacity) return 0;
  Timer t;
  t.hwnd = hwnd;
  t.id = hwnd != nullptr ? id : all.next_task_id++;
  t.interval = interval;
  t.proc = proc;
  t.due = now() + interval;
  all.list.push_back(t);
  if (hwnd == nullptr) return t.id;
  // A result of 0 means failure, so a timer with id 0 reports 1. Its stored id stays 0.
  return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& list = timers().list;
  const auto before = list.size();
  std::erase_if(list, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return list.size() != before ? TRUE : FALSE;
}

DWORD GetTickCount(void) { return static_cast<DWORD>(now()); }

DWORD GetCurrentTime(void) { return GetTickCount(); }

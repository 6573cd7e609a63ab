// `lumsave --idle`: the saver as a session starts it. It waits until the
// session has been idle for the delay (idle_settings.h), runs the saver as
// a child, "lumsave /s" (the same program), waits for it to end, and waits
// for the next idle period, until the session ends. One saver at a time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lum::desktop {

// True when `arguments` ask for the watcher: "--idle" among them.
bool idle_watcher_requested(const std::vector<std::string>& arguments);

// Runs the watcher for `arguments` (idle_watcher_requested's). 0 when the
// session ended (its display went); 1, with one line on `err`, when no idle
// source is there or another saver or locker owns the display; 2 for an
// argument other than --idle and --verbose. With --verbose, one line on `err` names the idle
// source and one says what becomes of applications' inhibitors.
int run_idle_watcher(const std::vector<std::string>& arguments, const char* program_name, std::FILE* err);

}  // namespace lum::desktop

#include "platform/main/idle_watcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/idle/inhibitors.h"
#include "platform/idle/source_choice.h"
#include "platform/idle/x11_rivals.h"
#include "platform/main/idle_settings.h"
#include "platform/main/program_front.h"
#include "platform/user/instance_lock.h"
#include "platform/wayland/broken_connection.h"
#include "platform/x11/x_connection.h"

extern char** environ;

namespace lum::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// While the saver is held back (switched off, or inhibited), the watcher
// looks again after the delay, a minute at most: the setting may be
// switched on meanwhile (and the saver then comes within two delays), a
// desktop's inhibitor may end unseen, and the session's end is noticed by
// the next look.
constexpr std::chrono::seconds kLookAgain{60};

// The saver that runs, for the stop signals to end with the watcher.
std::atomic<pid_t> running_saver{0};
std::atomic<bool> stop_requested{false};

extern "C" void on_stop_signal(int) {
  stop_requested = true;
  const pid_t saver = running_saver.load();
  if (saver <= 0) _exit(kExitDone);
  kill(saver, SIGTERM);  // the watcher ends once it has waited for it
}

void end_with_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// A sleep that an inhibitor's change cuts short.
class Wakeup {
 public:
  void notify() {
    { const std::lock_guard lock(mutex_); woken_ = true; }
    condition_.notify_all();
  }
  void sleep_until(Clock::time_point until) {
    std::unique_lock lock(mutex_);
    condition_.wait_until(lock, until, [this] { return woken_; });
    woken_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool woken_ = false;
};

// "lumsave /s" from the watcher's own program file, and its end awaited.
// False when it could not be started.
bool run_saver(const char* program_name, std::FILE* err) {
  char saver_mode[] = "/s";
  std::string name = program_name;
  char* argv[] = {name.data(), saver_mode, nullptr};
  // The saver gets the broken pipe's default that the watcher gave up.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int r = posix_spawn(&pid, "/proc/self/exe", nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (r != 0) {
    report_failure(err, program_name, std::string("cannot start the saver: ") + std::strerror(r));
    return false;
  }
  running_saver = pid;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  running_saver = 0;
  return true;
}

// A compositor holds no claim as an X server does: the watchers of one
// meet at a lock named for its socket.
constexpr const char* kWatcherLock = "lumsave-idle";

// This watcher's hold on its display, for as long as it lives: on X the
// server's claim (with the look at who else owns the display), on Wayland
// the lock of the compositor's socket.
struct DisplayHold {
  std::unique_ptr<idle::X11Rivals> rivals;
  std::optional<platform::InstanceLock> lock;
};

// Why the display is not this watcher's (one line); none when it is. On X
// the hold shares the idle source's connection `x`.
std::optional<std::string> hold_display(const std::shared_ptr<platform::x11::XConnection>& x, DisplayHold& hold) {
  if (!x) {
    hold.lock.emplace(kWatcherLock, platform::wayland::socket_path());
    if (!hold.lock->another_copy_runs()) return std::nullopt;
    return std::string("another lumsave --idle watches the display ") + platform::display_variable();
  }
  hold.rivals = std::make_unique<idle::X11Rivals>(x);
  return hold.rivals->owner_at_start();
}

struct Watch {
  const char* program_name;
  std::FILE* err;
  idle::IdleSource& source;
  idle::X11Rivals* rivals;
  idle::Inhibitors* inhibitors;
  Wakeup& wakeup;
};

class Watcher {
 public:
  explicit Watcher(const Watch& w) : w_(w) {}

  int run() {
    for (;;) {
      IdleSettings settings = read_idle_settings();
      switch (w_.source.wait_for_idle(settings.delay)) {
        case idle::IdleWait::Ended: return kExitDone;
        case idle::IdleWait::Idle: break;
      }
      // Changed while the wait ran: a longer delay, or the switch turned
      // off, applies at once; a shorter one from this wait's end.
      const IdleSettings changed = read_idle_settings();
      if (changed.delay > settings.delay) continue;
      settings = changed;
      if (const auto until = held_back_until(settings)) {
        w_.wakeup.sleep_until(*until);
        continue;
      }
      if (w_.rivals != nullptr) {
        if (const std::optional<std::string> owner = w_.rivals->owner_at_saver_start()) {
          report_failure(w_.err, w_.program_name, *owner);
          return kExitFailure;
        }
      }
      if (!run_saver(w_.program_name, w_.err)) return kExitFailure;
      // A stop signal that came while it ran ended it; the watcher ends too.
      if (stop_requested) return kExitDone;
      saver_ended_ = Clock::now();
    }
  }

 private:
  // What holds the saver back now that the session has been idle for the
  // delay: the time to look again, or none when the saver may start.
  std::optional<Clock::time_point> held_back_until(const IdleSettings& settings) {
    const Clock::time_point now = Clock::now();
    const Clock::time_point look_again = now + std::min<Clock::duration>(settings.delay, kLookAgain);
    if (!settings.active) return look_again;
    // A saver that ended with no input (it failed, or found another copy
    // of itself running) is not started again before the delay has passed
    // once more; after input the idle wait has waited that long already.
    if (saver_ended_ && now < *saver_ended_ + settings.delay) return *saver_ended_ + settings.delay;
    if (w_.inhibitors == nullptr) return std::nullopt;
    if (w_.inhibitors->held()) return look_again;
    const std::optional<Clock::time_point> released = w_.inhibitors->released_at();
    if (released && now < *released + settings.delay) return *released + settings.delay;
    return std::nullopt;
  }

  const Watch& w_;
  std::optional<Clock::time_point> saver_ended_;
};

}  // namespace

bool idle_watcher_requested(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--idle") != arguments.end();
}

int run_idle_watcher(const std::vector<std::string>& arguments, const char* program_name, std::FILE* err) {
  const auto unknown = std::find_if(arguments.begin(), arguments.end(),
                                    [](const std::string& a) { return a != "--idle" && a != "--verbose"; });
  if (unknown != arguments.end()) {
    report_failure(err, program_name, "--idle takes only --verbose, not " + *unknown);
    return kExitUsage;
  }
  const bool verbose = std::find(arguments.begin(), arguments.end(), "--verbose") != arguments.end();
  // Before any connection: the end of the X server ends the session, not
  // the watcher there and then (and a write that meets it, SIGPIPE).
  platform::x11::go_on_after_broken_connection();
  idle::SourceChoice choice = idle::choose_idle_source();
  if (!choice.source) {
    report_failure(err, program_name, "no idle source: " + choice.missing);
    return kExitFailure;
  }
  Wakeup wakeup;  // before the inhibitors, whose thread wakes it until they go
  DisplayHold hold;
  if (const std::optional<std::string> refused = hold_display(choice.x_connection, hold)) {
    report_failure(err, program_name, *refused);
    return kExitFailure;
  }
  if (verbose) report_failure(err, program_name, "idle time from " + choice.source->description());
  std::unique_ptr<idle::Inhibitors> inhibitors;
  if (!choice.honours_bus_inhibitors) {
    std::string why;
    inhibitors = idle::open_inhibitors([&wakeup] { wakeup.notify(); }, why);
    if (verbose)
      report_failure(err, program_name, inhibitors ? inhibitors->description() : why + "; going on without applications' inhibitors");
  }
  std::fflush(err);
  end_with_stop_signals();
  const Watch w{program_name, err, *choice.source, hold.rivals.get(), inhibitors.get(), wakeup};
  return Watcher(w).run();
}

}  // namespace lum::desktop

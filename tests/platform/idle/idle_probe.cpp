// Opens one of the idle sources lumsave's watcher chooses from and waits
// for idle through it, as the watcher does, for the shell cases to judge:
//
//   idle_probe SOURCE DELAY_MS COUNT     SOURCE: x11, wayland or gnome
//
// Prints "source: DESCRIPTION", then for each of COUNT waits "waiting at T"
// and "idle after MS ms at T" (T: the monotonic clock, in ms), or "ended
// after MS ms at T" and stops. Exit 0; 1 with "no source: WHY" when the
// source cannot be opened; 2 on a bad command line.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "platform/idle/idle_source.h"
#include "platform/x11/x_connection.h"

namespace {

using lum::idle::IdleSource;
using Clock = std::chrono::steady_clock;

long long now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

std::unique_ptr<IdleSource> open_source(std::string_view name, std::string& why) {
  if (name == "x11") {
    const auto x = lum::idle::open_x_session(why);
    return x ? lum::idle::open_x11_idle_source(x, why) : nullptr;
  }
  if (name == "wayland") return lum::idle::open_wayland_idle_source(why);
  if (name == "gnome") return lum::idle::open_gnome_idle_source(why);
  why = "unknown source " + std::string(name);
  return nullptr;
}

bool read_count(std::string_view text, long long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long long delay = 0;
  long long count = 0;
  if (argc != 4 || !read_count(argv[2], delay) || !read_count(argv[3], count)) {
    std::cerr << "usage: idle_probe x11|wayland|gnome DELAY_MS COUNT\n";
    return 2;
  }
  // As the watcher has it: the end of the server ends the wait.
  lum::platform::x11::go_on_after_broken_connection();
  std::string why;
  const auto source = open_source(argv[1], why);
  if (!source) {
    std::cout << "no source: " << why << std::endl;
    return 1;
  }
  std::cout << "source: " << source->description() << std::endl;
  for (long long i = 0; i < count; ++i) {
    const auto start = now_ms();
    std::cout << "waiting at " << start << std::endl;
    const auto outcome = source->wait_for_idle(std::chrono::milliseconds(delay));
    const auto end = now_ms();
    const char* word = outcome == lum::idle::IdleWait::Idle ? "idle" : "ended";
    std::cout << word << " after " << end - start << " ms at " << end << std::endl;
    if (outcome == lum::idle::IdleWait::Ended) break;
  }
  return 0;
}

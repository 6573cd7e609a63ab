/*
 * Dispatches what the connection holds until nothing is left, then sleeps in poll on two
 * descriptors, the bus's and an eventfd. The destructor writes to the eventfd and joins, so the
 * borrowed bus must outlive this object.
 */
#include "platform/idle/bus_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "platform/idle/bus_handles.h"

namespace lum::idle {

namespace {

std::uint64_t monotonic_us() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

}  // namespace

std::unique_ptr<BusThread> BusThread::start(sd_bus* bus, std::function<void()> on_end, MessageHandler on_message) {
  const int stop = eventfd(0, EFD_CLOEXEC);
  if (stop < 0) return nullptr;
  return std::make_unique<BusThread>(Key(), stop, bus, std::move(on_end), std::move(on_message));
}

// The thread is the last member declared, so run() finds the others already set.
BusThread::BusThread(Key, int stop, sd_bus* bus, std::function<void()> on_end, MessageHandler on_message)
    : bus_(bus),
      on_end_(std::move(on_end)),
      on_message_(std::move(on_message)),
      stop_(stop),
      thread_([this] { run(); }) {}

BusThread::~BusThread() {
  const std::uint64_t one = 1;
  // Nothing reads the eventfd, so a stop written while a handler runs still ends the next poll.
  [[maybe_unused]] const ssize_t n = write(stop_, &one, sizeof one);
  thread_.join();
  close(stop_);
}

void BusThread::run() {
  for (;;) {
    sd_bus_message* message = nullptr;
    const int r = sd_bus_process(bus_, on_message_ ? &message : nullptr);
    if (r < 0) {
      on_end_();
      return;
    }
    const BusMessage taken(message);
    if (message != nullptr) on_message_(message);
    if (r > 0) continue;
    if (!wait_for_bus()) return;
  }
}

bool BusThread::wait_for_bus() {
  pollfd fds[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0}, {stop_, POLLIN, 0}};
  std::uint64_t until = UINT64_MAX;
  sd_bus_get_timeout(bus_, &until);
  int timeout = -1;
  if (until != UINT64_MAX) {
    const std::uint64_t now = monotonic_us();
    // Rounded up, since waking early would find nothing due: 1500 microseconds left give (1500 +
    // 999) / 1000 = 2 ms.
    timeout = until > now ? static_cast<int>((until - now + 999) / 1000) : 0;
  }
  poll(fds, 2, timeout);
  return fds[1].revents == 0;
}

}  // namespace lum::idle

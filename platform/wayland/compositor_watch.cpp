#include "platform/wayland/compositor_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/wayland/broken_connection.h"

namespace lum::platform::wayland {

std::unique_ptr<CompositorWatch> CompositorWatch::of_environment() { return on(wl_display_connect(nullptr)); }

std::unique_ptr<CompositorWatch> CompositorWatch::on(wl_display* connection) {
  if (connection == nullptr) return nullptr;
  int stop[2];
  if (pipe2(stop, O_CLOEXEC) != 0) {
    wl_display_disconnect(connection);
    return nullptr;
  }
  try {
    return std::unique_ptr<CompositorWatch>(new CompositorWatch(connection, stop[0], stop[1]));
  } catch (const std::system_error&) {
    // No thread: the pipe closed with the half-made watch.
    wl_display_disconnect(connection);
    return nullptr;
  }
}

CompositorWatch::CompositorWatch(wl_display* connection, int stop_read, int stop_write)
    : connection_(connection), stop_(stop_read, stop_write), thread_([this] { watch(); }) {}

CompositorWatch::StopPipe::~StopPipe() {
  close(read_end);
  close(write_end);
}

CompositorWatch::~CompositorWatch() {
  const char stop = 0;
  while (write(stop_.write_end, &stop, 1) < 0 && errno == EINTR) {
  }
  thread_.join();
  wl_display_disconnect(connection_);
}

void CompositorWatch::watch() {
  // The connection asks nothing, so the compositor has nothing to say on
  // it: what comes is its end, or an event read and dropped.
  std::array<pollfd, 2> looks{{{wl_display_get_fd(connection_), POLLIN, 0}, {stop_.read_end, POLLIN, 0}}};
  while (true) {
    if (poll(looks.data(), looks.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (looks[1].revents != 0) return;
    if ((looks[0].revents & (POLLHUP | POLLERR)) != 0 || wl_display_dispatch(connection_) < 0)
      end_for_lost_compositor();
  }
}

}  // namespace lum::platform::wayland

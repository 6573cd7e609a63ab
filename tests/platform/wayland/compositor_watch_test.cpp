// The watch over SDL's window start-up: a compositor that closes its end
// while the watch stands ends the program with the lost connection's line
// and exit code 1; a watch that has ended leaves no thread and no
// connection behind. The compositor is the other end of a socket pair;
// each case runs in a child of its own, since the end is the whole
// process's.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wayland-client.h>

#include <string>

#include "platform/backend/display_loss.h"
#include "platform/wayland/compositor_watch.h"
#include "tests/support/child_process.h"

namespace lum::test {
namespace {

using platform::wayland::CompositorWatch;

// One byte from one process to the other, waited for up to five seconds.
void send_byte(int fd) {
  const char b = 0;
  [[maybe_unused]] const ssize_t n = write(fd, &b, 1);
}

bool take_byte(int fd) {
  pollfd p{fd, POLLIN, 0};
  char b;
  return poll(&p, 1, 5000) > 0 && read(fd, &b, 1) == 1;
}

// The other end closed: a read finds the end of the stream within five
// seconds.
bool closed_at_other_end(int fd) {
  pollfd p{fd, POLLIN, 0};
  char b;
  return poll(&p, 1, 5000) > 0 && read(fd, &b, 1) == 0;
}

int threads_of_this_process() {
  int n = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(tasks)) n += e->d_name[0] != '.';
    closedir(tasks);
  }
  return n;
}

TEST(CompositorWatch, TheCompositorsEndWhileWatchedEndsTheProgram) {
  int ends[2], watching[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  ASSERT_EQ(pipe(watching), 0);
  const ChildEnd child = run_in_child(
      [&] {
        platform::name_program_for_display_loss("watch-test");
        close(ends[1]);
        const auto watch = CompositorWatch::on(wl_display_connect_to_fd(ends[0]));
        if (!watch) _exit(3);
        send_byte(watching[1]);
        // The watch ends the child when the parent closes its end, long
        // before this.
        sleep(8);
        _exit(0);
      },
      [&] {
        close(ends[0]);
        if (take_byte(watching[0])) close(ends[1]);
      });
  close(watching[0]);
  close(watching[1]);
  ASSERT_TRUE(WIFEXITED(child.status)) << "the child did not end by itself: status " << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 1) << "said: " << child.said;
  EXPECT_NE(child.said.find("watch-test: lost the connection to the Wayland display"), std::string::npos)
      << "said: " << child.said;
}

TEST(CompositorWatch, AnEndedWatchLeavesNoThreadAndNoConnection) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  bool connection_closed = false;
  const ChildEnd child = run_in_child(
      [&] {
        close(ends[1]);
        const int before = threads_of_this_process();
        {
          const auto watch = CompositorWatch::on(wl_display_connect_to_fd(ends[0]));
          if (!watch) _exit(3);
        }
        _exit(threads_of_this_process() == before ? 0 : 5);
      },
      [&] {
        close(ends[0]);
        connection_closed = closed_at_other_end(ends[1]);
        close(ends[1]);
      });
  EXPECT_TRUE(connection_closed) << "the ended watch kept its connection to the compositor";
  ASSERT_TRUE(WIFEXITED(child.status)) << "status " << child.status;
  EXPECT_EQ(WEXITSTATUS(child.status), 0)
      << "0: no thread left; 5: the watch's thread outlived it; said: " << child.said;
}

TEST(CompositorWatch, NoCompositorNoWatch) { EXPECT_EQ(CompositorWatch::on(nullptr), nullptr); }

}  // namespace
}  // namespace lum::test

// The end of a program that lost its display: one line on standard error
// naming the program and the display, exit code 1, and none of the exit
// handlers run (they would tear the toolkit down over the dead connection).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backend/display_loss.h"

namespace lum::test {
namespace {

struct Ended {
  int status = 0;
  std::string said;  // standard error
};

// Runs `body` in a child process with an exit handler that tells of
// itself; what the child said and how it ended.
template <class Body>
Ended in_child(Body body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    std::atexit([] { [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, "an exit handler ran\n", 20); });
    body();
    std::exit(0);
  }
  close(fds[1]);
  Ended e;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) e.said.append(buffer, std::size_t(n));
  close(fds[0]);
  waitpid(pid, &e.status, 0);
  return e;
}

TEST(DisplayLoss, OneLineNamingTheProgramAndTheDisplayThenExitCode1AndNothingMore) {
  struct Case {
    const char* program;  // nullptr: never named
    const char* display;
    const char* line;
  };
  const Case cases[] = {
      {"lumsave", "the display :7", "lumsave: lost the connection to the display :7\n"},
      {"lumsave", "the Wayland display wayland-1", "lumsave: lost the connection to the Wayland display wayland-1\n"},
      {"lumaterra", "the X display :0.1", "lumaterra: lost the connection to the X display :0.1\n"},
      {nullptr, "the X display :3", "lumaterra: lost the connection to the X display :3\n"},
      {"", "the display :4", "lumaterra: lost the connection to the display :4\n"},
  };
  for (const Case& c : cases) {
    const Ended e = in_child([&] {
      if (c.program != nullptr) platform::name_program_for_display_loss(c.program);
      platform::end_for_lost_display(c.display);
    });
    const std::string name = std::string(c.program ? c.program : "(unnamed)") + ", " + c.display;
    ASSERT_TRUE(WIFEXITED(e.status)) << name << ": ended by signal " << WTERMSIG(e.status);
    EXPECT_EQ(WEXITSTATUS(e.status), 1) << name;
    EXPECT_EQ(e.said, c.line) << name;
  }
}

}  // namespace
}  // namespace lum::test

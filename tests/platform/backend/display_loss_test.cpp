// The end of a program that lost its display: one line on standard error
// naming the program and the display, exit code 1, and none of the exit
// handlers run (they would tear the toolkit down over the dead connection).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backend/display_loss.h"
#include "tests/support/child_process.h"

namespace lum::test {
namespace {

// The child tells of an exit handler that runs; one that ends by itself
// ends through exit, so that the handler would run.
void note_exit_handlers() {
  std::atexit([] { [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, "an exit handler ran\n", 20); });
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
    const ChildEnd e = run_in_child([&] {
      note_exit_handlers();
      if (c.program != nullptr) platform::name_program_for_display_loss(c.program);
      platform::end_for_lost_display(c.display);
      std::exit(0);
    });
    const std::string name = std::string(c.program ? c.program : "(unnamed)") + ", " + c.display;
    ASSERT_TRUE(WIFEXITED(e.status)) << name << ": ended by signal " << WTERMSIG(e.status);
    EXPECT_EQ(WEXITSTATUS(e.status), 1) << name;
    EXPECT_EQ(e.said, c.line) << name;
  }
}

}  // namespace
}  // namespace lum::test

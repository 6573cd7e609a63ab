// SIGTERM, SIGINT and SIGHUP end a program that runs on the desktop
// backend by the signal itself, at once, as it ends a program that never
// caught it: SDL is left no handler that would turn them into SDL_QUIT.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace lum::test {
namespace {

using platform::sdl::SdlBackend;
using platform::sdl::SdlOptions;

TEST(SdlStopSignals, EachEndsTheProcessByItself) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    const pid_t pid = fork();
    if (pid == 0) {
      // As a program started with the signal's default action (a shell
      // without job control starts its background programs with SIGINT
      // ignored, and an ignored signal stays so).
      std::signal(signal_number, SIG_DFL);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      std::string error;
      const std::unique_ptr<SdlBackend> backend = SdlBackend::open(SdlOptions{}, error);
      if (!backend) _exit(3);
      kill(getpid(), signal_number);
      _exit(0);  // only when the signal was caught
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string name = std::string("signal ") + strsignal(signal_number);
    ASSERT_NE(status, 3 << 8) << name << ": the backend did not open on SDL's memory-only driver";
    if (!WIFSIGNALED(status)) {
      ADD_FAILURE() << name << ": ended with exit code " << WEXITSTATUS(status) << ", not by the signal";
      continue;
    }
    EXPECT_EQ(WTERMSIG(status), signal_number) << name;
  }
}

}  // namespace
}  // namespace lum::test

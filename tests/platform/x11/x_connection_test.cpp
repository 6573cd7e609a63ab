// What a program's own X connection does when it breaks, in each of the
// two ways a program may choose (x_connection.h), for both ways a
// connection breaks: its server ends, or another client has the server
// close it (as xkill does). Each case runs in a child of its own, on an
// Xvfb of its own, since the choice and its end are the whole process's.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/backend/display_loss.h"
#include "platform/x11/x_connection.h"
#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "x_test_server.h"

// Last: Xlib's macros collide with the platform's names.
#include <X11/Xlib.h>

namespace lum::test {
namespace {

using platform::x11::XConnection;

enum class Choice { GoOn, End };
enum class Break { ServerEnds, ClientKilled };

struct LossCase {
  const char* name;
  Choice choice;
  Break how;
  const char* expected;  // the child's end, in outcome()'s words
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

constexpr int kLostSeen = 10;     // the child's exit code: lost() said so
constexpr int kLostUnseen = 11;   // lost() said no
constexpr int kNoConnection = 12;

// True once the server hung up on `d` (the child's one wait, a few seconds
// at most), so that the next request meets a closed connection.
bool hung_up(Display* d) {
  pollfd p{ConnectionNumber(d), POLLIN, 0};
  return poll(&p, 1, 5000) > 0;
}

void break_connection(const LossCase& c, const XTestServer& server, Display* victim) {
  if (c.how == Break::ServerEnds) {
    kill(server.pid(), SIGTERM);
  } else {
    // The server closes the connection that owns the resource named.
    const Window w = XCreateSimpleWindow(victim, DefaultRootWindow(victim), 0, 0, 1, 1, 0, 0, 0);
    XSync(victim, False);
    Connection killer(server);
    if (killer.display != nullptr) {
      XKillClient(killer.display, w);
      XSync(killer.display, False);
    }
  }
  hung_up(victim);
}

// Xlib looks for the server's hang-up before it writes, so a write of its
// meets the closed end only when the server closes it in between; a socket
// whose other end is closed stands in for that moment.
void write_to_closed_end() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return;
  close(ends[1]);
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(ends[0], &byte, 1);
  close(ends[0]);
}

[[noreturn]] void run_child(const LossCase& c, const XTestServer& server) {
  platform::name_program_for_display_loss("lum-test");
  if (c.choice == Choice::GoOn) {
    platform::x11::go_on_after_broken_connection();
  } else {
    platform::x11::end_on_broken_connection("the X display");
  }
  write_to_closed_end();
  std::optional<XConnection> x = XConnection::open();
  if (!x) _exit(kNoConnection);
  break_connection(c, server, x->display());
  // A request and the wait for its answer, which finds the connection gone.
  XNoOp(x->display());
  XSync(x->display(), False);
  _exit(x->lost() ? kLostSeen : kLostUnseen);
}

// How the child ended, and what it wrote on standard error.
std::string outcome(int status, const std::string& said) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status)) return "still running";
  switch (WEXITSTATUS(status)) {
    case kLostSeen: return "went on, the connection lost";
    case kLostUnseen: return "went on, the connection not marked lost";
    case kNoConnection: return "no connection";
    default: return "exit " + std::to_string(WEXITSTATUS(status)) + ": " + said;
  }
}

// What the child wrote, without its last line's end.
std::string without_line_end(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

class XConnectionLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(XConnectionLoss, EndsOrGoesOnAsTheProgramChose) {
  const LossCase& c = GetParam();
  XTestServer server;
  if (!server.running()) GTEST_SKIP() << "no Xvfb: " << server.complaint();
  const ScopedEnv display("DISPLAY", server.name());
  const ChildEnd child = run_in_child([&] { run_child(c, server); });
  std::string expected = c.expected;
  if (c.choice == Choice::End) expected += server.name();
  EXPECT_EQ(outcome(child.status, without_line_end(child.said)), expected) << c.name;
}

const LossCase kLossCases[] = {
    {"going on, the server ends", Choice::GoOn, Break::ServerEnds, "went on, the connection lost"},
    {"going on, the client killed", Choice::GoOn, Break::ClientKilled, "went on, the connection lost"},
    {"ending, the server ends", Choice::End, Break::ServerEnds,
     "exit 1: lum-test: lost the connection to the X display "},
    {"ending, the client killed", Choice::End, Break::ClientKilled,
     "exit 1: lum-test: lost the connection to the X display "},
};

INSTANTIATE_TEST_SUITE_P(Table, XConnectionLoss, ::testing::ValuesIn(kLossCases), ByCaseName());

TEST(XConnection, NoneWhenTheDisplayDoesNotAnswer) {
  const ScopedEnv unset("DISPLAY", std::nullopt);
  EXPECT_FALSE(XConnection::open().has_value()) << "DISPLAY unset";
  const ScopedEnv nowhere("DISPLAY", std::string(":4093"));
  EXPECT_FALSE(XConnection::open().has_value()) << "DISPLAY=:4093, where no server listens";
}

}  // namespace
}  // namespace lum::test

// One copy per X screen, held by the server: the first claim of a program
// owns the selection, any later one on another connection finds it owned,
// whatever else differs; of copies starting at once one is first; the
// claim ends with its connection, however that closes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/x11/display_claim.h"
#include "x_test_server.h"

// Last: Xlib's macros collide with the platform's names.
#include <X11/Xlib.h>

namespace lum::test {
namespace {

using platform::x11::claim_selection_name;
using platform::x11::DisplayClaim;

class DisplayClaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.running()) GTEST_SKIP() << "Xvfb cannot be started: " << server_.complaint();
  }
  Window owner_of(const char* program) {
    Connection look(server_);
    return XGetSelectionOwner(look.display, XInternAtom(look.display, claim_selection_name(program, 0).c_str(), False));
  }
  XTestServer server_;
};

TEST(ClaimSelectionName, NamesProgramAndScreen) {
  const struct {
    const char* program;
    int screen;
    const char* name;
  } cases[] = {
      {"LUMSAVE", 0, "_LUMATERRA_LUMSAVE_S0"},
      {"lumsave", 1, "_LUMATERRA_LUMSAVE_S1"},
      {"two words.x", 0, "_LUMATERRA_TWO_WORDS_X_S0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(claim_selection_name(c.program, c.screen), c.name) << c.program << " on screen " << c.screen;
}

TEST_F(DisplayClaimTest, TheFirstOwnsTheSelectionAndALaterCopyFindsIt) {
  Connection first_connection(server_), second_connection(server_);
  ASSERT_NE(first_connection.display, nullptr);
  ASSERT_NE(second_connection.display, nullptr);
  DisplayClaim first(first_connection.display, "LUMSAVE");
  EXPECT_FALSE(first.another_copy_runs());
  EXPECT_NE(owner_of("LUMSAVE"), Window(None)) << "no window owns the selection";
  DisplayClaim second(second_connection.display, "LUMSAVE");
  EXPECT_TRUE(second.another_copy_runs());
  DisplayClaim other(second_connection.display, "OTHER");
  EXPECT_FALSE(other.another_copy_runs()) << "another program's claim is its own";
}

TEST_F(DisplayClaimTest, TheClaimEndsWithItsConnection) {
  {
    Connection closing(server_);
    DisplayClaim first(closing.display, "LUMSAVE");
    ASSERT_FALSE(first.another_copy_runs()) << "on a server of the test's own";
  }
  // A copy that dies without a word, its connection left to the server.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Connection dying(server_);
    if (dying.display == nullptr) std::_Exit(3);
    DisplayClaim held(dying.display, "LUMSAVE");
    std::_Exit(held.another_copy_runs() ? 2 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child was not the first (2) or could not connect (3)";
  Connection next_connection(server_);
  // The server notices the lost connection as it reads it: within a moment.
  bool first = false;
  for (int i = 0; i < 50 && !first; ++i) {
    if (owner_of("LUMSAVE") == None) first = !DisplayClaim(next_connection.display, "LUMSAVE").another_copy_runs();
    if (!first) usleep(20000);
  }
  EXPECT_TRUE(first) << "a claim outlived its connection";
}

TEST_F(DisplayClaimTest, OfCopiesStartingAtOnceOneIsFirst) {
  constexpr int kCopies = 8;
  int go[2], told[2], release[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(told), 0);
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(go[1]);
      close(told[0]);
      close(release[1]);
      Connection own(server_);
      char start = 0;
      if (own.display == nullptr || read(go[0], &start, 1) != 1) std::_Exit(3);
      DisplayClaim claim(own.display, "LUMSAVE");
      const char answer = claim.another_copy_runs() ? 's' : 'f';
      if (write(told[1], &answer, 1) != 1) std::_Exit(3);
      // Held until the test has every answer.
      [[maybe_unused]] const ssize_t end = read(release[0], &start, 1);
      std::_Exit(0);
    }
    children.push_back(child);
  }
  close(go[0]);
  close(told[1]);
  close(release[0]);
  ASSERT_EQ(write(go[1], "xxxxxxxx", kCopies), kCopies);
  int firsts = 0, seconds = 0;
  for (int i = 0; i < kCopies; ++i) {
    char answer = 0;
    ASSERT_EQ(read(told[0], &answer, 1), 1) << "copy " << i << " gave no answer";
    (answer == 'f' ? firsts : seconds) += 1;
  }
  close(release[1]);  // every copy ends
  close(go[1]);
  close(told[0]);
  for (pid_t child : children) waitpid(child, nullptr, 0);
  EXPECT_EQ(firsts, 1) << firsts << " copies were first, " << seconds << " found another";
}

}  // namespace
}  // namespace lum::test

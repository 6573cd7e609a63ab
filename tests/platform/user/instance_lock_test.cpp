// The previous instance: a second copy for the same user and display sees
// the first; a copy that died without cleaning up blocks nobody.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/user/instance_lock.h"

namespace lum::test {
namespace {

using platform::InstanceLock;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("lum-lock-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("DISPLAY", ":7", 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    unsetenv("XDG_RUNTIME_DIR");
  }
  std::filesystem::path dir_;
};

TEST_F(InstanceLockTest, TheSecondCopySeesTheFirst) {
  InstanceLock first("LUMSAVE");
  EXPECT_FALSE(first.another_copy_runs());
  InstanceLock second("LUMSAVE");
  EXPECT_TRUE(second.another_copy_runs());
}

TEST_F(InstanceLockTest, TheLockEndsWithItsHolder) {
  { InstanceLock first("LUMSAVE"); }
  InstanceLock next("LUMSAVE");
  EXPECT_FALSE(next.another_copy_runs());
}

TEST_F(InstanceLockTest, OtherDisplaysAndProgramsDoNotMeet) {
  InstanceLock first("LUMSAVE");
  EXPECT_FALSE(InstanceLock("OTHER").another_copy_runs());
  setenv("DISPLAY", ":8", 1);
  EXPECT_FALSE(InstanceLock("LUMSAVE").another_copy_runs());
}

TEST_F(InstanceLockTest, ACopyThatCrashedBlocksNobody) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held("LUMSAVE");
    // Die at once, without destructors, holding the lock.
    std::_Exit(held.another_copy_runs() ? 2 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child had the lock";
  InstanceLock after("LUMSAVE");
  EXPECT_FALSE(after.another_copy_runs());
}

TEST_F(InstanceLockTest, ThePathNamesProgramUserAndDisplay) {
  const std::string path = platform::instance_lock_path("LUMSAVE");
  EXPECT_EQ(path.rfind(dir_.string() + "/lumaterra-LUMSAVE-" + std::to_string(getuid()) + "-", 0), 0u) << path;
  EXPECT_NE(path.find("_7.lock"), std::string::npos) << "':' is written as '_': " << path;
}

}  // namespace
}  // namespace lum::test

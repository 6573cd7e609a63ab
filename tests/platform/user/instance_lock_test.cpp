// The previous instance: a second copy for the same user and display sees
// the first; a copy that died without cleaning up blocks nobody.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/user/instance_lock.h"

namespace lum::test {
namespace {

using platform::InstanceLock;

// Checks when InstanceLock finds another holder and where it puts its lock file. The fixture
// points XDG_RUNTIME_DIR at a scratch folder and sets DISPLAY to ":7", so the tests can predict
// lock paths; some then change the environment before making further locks. Object lifetime drives
// the cases: a named lock holds on to the end of its scope, while a temporary one probes and is
// gone by the next statement.
class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's locks.
    dir_ = std::filesystem::temp_directory_path() / ("lum-lock-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("DISPLAY", ":7", 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    unsetenv("XDG_RUNTIME_DIR");
    // temp_directory_path() reads TMPDIR, and the folder it named is now removed; left set, it
    // would make the next SetUp throw.
    unsetenv("TMPDIR");
  }
  std::filesystem::path dir_;
};

TEST_F(InstanceLockTest, TheSecondCopySeesTheFirst) {
  InstanceLock first("LUMSAVE");
  EXPECT_FALSE(first.another_copy_runs());
  // Both locks belong to one process, so the lock has to conflict between two opens of the file.
  // One owned by the process as a whole, like an fcntl record lock, would let the second copy in.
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
  // `first` stays held throughout, so a false answer here means the program name alone is enough
  // to separate two locks.
  EXPECT_FALSE(InstanceLock("OTHER").another_copy_runs());
  setenv("DISPLAY", ":8", 1);
  EXPECT_FALSE(InstanceLock("LUMSAVE").another_copy_runs());
}

TEST_F(InstanceLockTest, ACopyThatCrashedBlocksNobody) {
  // The child reports through its exit status, since a failed expectation there would not reach
  // the parent: 0 if it got the lock, 2 if it saw another copy.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held("LUMSAVE");
    // Die at once, without destructors, holding the lock.
    std::_Exit(held.another_copy_runs() ? 2 : 0);
  }
  int status = 0;
  // Waiting first makes sure the kernel has closed the child's files; otherwise `after` could
  // still meet a living holder.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child had the lock";
  InstanceLock after("LUMSAVE");
  EXPECT_FALSE(after.another_copy_runs());
}

TEST_F(InstanceLockTest, ThePathNamesProgramUserAndDisplay) {
  const std::string path = platform::instance_lock_path("LUMSAVE");
  // rfind from position 0 can match only at the start, so 0 means the path has this prefix.
  EXPECT_EQ(path.rfind(dir_.string() + "/lumaterra-LUMSAVE-" + std::to_string(getuid()) + "-", 0), 0u) << path;
  EXPECT_NE(path.find("_7.lock"), std::string::npos) << "':' is written as '_': " << path;
}

TEST_F(InstanceLockTest, EverySpellingOfOneDisplayIsOneDisplay) {
  // A screen number after the display number is dropped, and so is the host "unix": "unix:92.1"
  // becomes ":92". Other hosts stay, and a name with no display number, such as ":x.0", is kept
  // whole.
  const struct {
    const char* display;
    const char* normalized;
  } cases[] = {
      {":92", ":92"},           {":92.0", ":92"},         {"unix:92.1", ":92"},   {"host:92.0", "host:92"},
      {"host:92", "host:92"},   {"[::1]:3.2", "[::1]:3"}, {"wayland-0", "wayland-0"}, {":x.0", ":x.0"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::normalized_display(c.display), c.normalized) << c.display;

  setenv("DISPLAY", ":92", 1);
  InstanceLock first("LUMSAVE");
  for (const char* same : {":92.0", "unix:92", ":92.1"}) {
    setenv("DISPLAY", same, 1);
    EXPECT_TRUE(InstanceLock("LUMSAVE").another_copy_runs()) << same;
  }
  setenv("DISPLAY", "elsewhere:92", 1);
  EXPECT_FALSE(InstanceLock("LUMSAVE").another_copy_runs()) << "another host's display";
}

TEST_F(InstanceLockTest, WithoutARuntimeFolderTheLocksLiveInAFolderOfTheUsersOwn) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", dir_.c_str(), 1);
  const std::filesystem::path own = dir_ / ("lumaterra-" + std::to_string(geteuid()));
  InstanceLock first("LUMSAVE");
  EXPECT_EQ(first.path().rfind(own.string() + "/", 0), 0u) << first.path();
  struct stat info {};
  // lstat does not follow links, so a link to a folder would fail the S_ISDIR check below.
  ASSERT_EQ(lstat(own.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(InstanceLock("LUMSAVE").another_copy_runs());

  // A runtime folder anyone may write to is not used.
  std::filesystem::create_directory(dir_ / "shared");
  // The mode is set by chmod because the umask can take bits away from a newly created folder.
  chmod((dir_ / "shared").c_str(), 0777);
  setenv("XDG_RUNTIME_DIR", (dir_ / "shared").c_str(), 1);
  EXPECT_EQ(platform::lock_folder(), own.string());
}

TEST_F(InstanceLockTest, AFolderOrLinkSomeoneElsePlantedHoldsNoLock) {
  unsetenv("XDG_RUNTIME_DIR");
  setenv("TMPDIR", dir_.c_str(), 1);
  const std::filesystem::path own = dir_ / ("lumaterra-" + std::to_string(geteuid()));
  // A link in the folder's place, to a folder anyone may write to.
  std::filesystem::create_directory(dir_ / "open");
  chmod((dir_ / "open").c_str(), 0777);
  ASSERT_EQ(symlink((dir_ / "open").c_str(), own.c_str()), 0);
  EXPECT_EQ(platform::lock_folder(), std::nullopt);
  InstanceLock first("LUMSAVE");
  // With no folder to lock in, the answer is false for the first copy and for later ones alike.
  EXPECT_FALSE(first.another_copy_runs());
  EXPECT_FALSE(InstanceLock("LUMSAVE").another_copy_runs()) << "no lock can be had, so every copy runs";
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "open")) << "nothing made through the link";
}

TEST_F(InstanceLockTest, AWaylandCompositorsCopiesMeetAtItsSocketWhereverTheyFindIt) {
  // The compositor's runtime folder, with its socket (a file stands for it:
  // only its place counts), and a link to it from elsewhere.
  const std::filesystem::path runtime = dir_ / "runtime";
  std::filesystem::create_directory(runtime);
  chmod(runtime.c_str(), 0700);
  const std::filesystem::path socket = runtime / "wayland-1";
  std::FILE* made = std::fopen(socket.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  std::filesystem::create_directory(dir_ / "elsewhere");
  ASSERT_EQ(symlink(socket.c_str(), (dir_ / "elsewhere" / "link").c_str()), 0);
  const std::string beside = socket.string() + ".lumaterra-LUMSAVE-" + std::to_string(geteuid()) + ".lock";
  EXPECT_EQ(platform::wayland_lock_path("LUMSAVE", socket), beside);

  // Made while XDG_RUNTIME_DIR is still the fixture's folder, which no row below uses, so the
  // copies can meet only through the socket.
  InstanceLock first("LUMSAVE", socket);
  ASSERT_FALSE(first.another_copy_runs());
  const struct {
    const char* name;
    const char* runtime;  // XDG_RUNTIME_DIR, null: unset
    const char* tmpdir;
    std::filesystem::path socket;
  } seconds[] = {
      {"the same", "runtime", nullptr, socket},
      {"another runtime folder", "elsewhere", nullptr, socket},
      {"another temporary folder, no runtime folder", nullptr, "elsewhere", socket},
      {"through a link", "runtime", nullptr, dir_ / "elsewhere" / "link"},
      {"spelt with a dot", "runtime", nullptr, runtime / "." / "wayland-1"},
  };
  for (const auto& c : seconds) {
    if (c.runtime != nullptr) {
      setenv("XDG_RUNTIME_DIR", (dir_ / c.runtime).c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    if (c.tmpdir != nullptr) {
      setenv("TMPDIR", (dir_ / c.tmpdir).c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    InstanceLock second("LUMSAVE", c.socket);
    // For the link and the dotted spelling this holds only if the socket's path is resolved first:
    // the lock lies beside the real socket, not beside the link.
    EXPECT_EQ(second.path(), beside) << c.name;
    EXPECT_TRUE(second.another_copy_runs()) << c.name;
  }
  EXPECT_FALSE(InstanceLock("LUMSAVE", dir_ / "elsewhere" / "no-socket").another_copy_runs()) << "another compositor";
}

TEST_F(InstanceLockTest, AWaylandSocketInAFolderOthersMayWriteHasItsLockInTheLockFolder) {
  std::filesystem::create_directory(dir_ / "open");
  chmod((dir_ / "open").c_str(), 0777);
  const std::filesystem::path socket = dir_ / "open" / "wayland-2";
  std::FILE* made = std::fopen(socket.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  std::string shown = socket.string();
  // Builds the expected name: characters other than letters, digits, '.' and '_' become '_', so
  // "/a/open/wayland-2" gives "_a_open_wayland_2".
  for (char& c : shown)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '_') c = '_';
  EXPECT_EQ(platform::wayland_lock_path("LUMSAVE", socket),
            dir_.string() + "/lumaterra-LUMSAVE-" + std::to_string(geteuid()) + "-wayland-" + shown + ".lock");
  InstanceLock first("LUMSAVE", socket);
  EXPECT_TRUE(InstanceLock("LUMSAVE", socket).another_copy_runs());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "open"), {}), 1) << "more than the socket in its folder";
}

TEST_F(InstanceLockTest, AWaylandSocketThatIsNotThereLocksAsTheEnvironmentSays) {
  // A missing socket and an empty name both fall back to the path made from the environment.
  EXPECT_EQ(platform::wayland_lock_path("LUMSAVE", (dir_ / "none").string()), platform::instance_lock_path("LUMSAVE"));
  EXPECT_EQ(platform::wayland_lock_path("LUMSAVE", ""), platform::instance_lock_path("LUMSAVE"));
}

TEST_F(InstanceLockTest, ALockFileOfAnotherUserNeverCounts) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string path = platform::instance_lock_path("LUMSAVE");
  const int planted = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(planted, 0);
  ASSERT_EQ(fchown(planted, 65534, 65534), 0);
  // The file is truly locked, so a plain attempt at flock would report another copy; the false
  // below has to come from looking at the file's owner.
  ASSERT_EQ(flock(planted, LOCK_EX | LOCK_NB), 0) << "held by its owner";
  EXPECT_FALSE(InstanceLock("LUMSAVE").another_copy_runs());
  close(planted);
}

}  // namespace
}  // namespace lum::test

// A Windows directory of its own for each profile test, named through the
// environment variable the platform reads, and removed afterwards; and the
// child processes that cases run under conditions of their own.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

namespace lum::platform::testing {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lum-profile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    setenv("LUMATERRA_WINDOWS_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("LUMATERRA_WINDOWS_DIR");
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path file(const std::string& name) const { return dir_ / name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
  }

  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::filesystem::path dir_;
};

// The exit code of a child that could not arrange what its case needs.
constexpr int kCannotArrange = 77;

// Runs `body` in a child process and returns its exit code, or -1 when the
// child could not be started or did not end by itself.
inline int run_in_child(const std::function<int()>& body) {
  std::fflush(nullptr);  // what is buffered now is written once, not by both
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(body());
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `body` in a child process as an ordinary user, since permissions do
// not bind root (and the tests run as root in CI): as root, `paths` are
// given to "nobody" first and the child takes that user on for good.
// Returns the child's exit code, kCannotArrange when it could not change
// user, or -1 when the paths could not be given or the child did not run.
inline int run_as_ordinary_user(std::initializer_list<std::filesystem::path> paths,
                                const std::function<int()>& body) {
  if (geteuid() != 0) return run_in_child(body);
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return -1;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  for (const auto& path : paths) {
    if (chown(path.c_str(), uid, gid) != 0) return -1;
  }
  return run_in_child([&] {
    // Taking root back must fail, or the child is root still.
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || setuid(0) == 0) return kCannotArrange;
    return body();
  });
}

}  // namespace lum::platform::testing

// Profile writes that cannot reach the disk: a read-only folder, a folder
// the user may not write to, a full file system. Each fails (at once, or at
// the flush of a dialog's changes), names the file and the reason, and
// leaves the old file and nothing else. Each case runs in a child process
// that arranges its own obstacle (a mount of its own, or a user other than
// root, since permissions do not bind root); where that cannot be arranged
// here, the case is skipped.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/kernel/profile/profile_cache.h"
#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

using ProfileFailure = lum::platform::testing::ProfileTest;
using lum::platform::testing::kCannotArrange;
using lum::platform::testing::run_as_ordinary_user;
using lum::platform::testing::run_in_child;

// A child's exit code: kPassed, kFailed (it says why on stderr) or
// kCannotArrange.
constexpr int kPassed = 0;
constexpr int kFailed = 1;

// Mounts of the child's own, so that nothing it mounts is seen outside.
bool own_mounts() {
  const int flags = geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
  return unshare(flags) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool check(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "failed: %s\n", what.c_str());
  return ok;
}

std::string failure_reason(const char* file) {
  char path[512];
  char reason[256];
  LumProfileWriteFailure(file, path, sizeof path, reason, sizeof reason);
  return reason;
}

// The same change written alone and as a dialog's (kept, then flushed):
// both fail with `reason`.
int both_writes_fail(const std::string& reason) {
  bool ok = check(!WritePrivateProfileString("s", "a", "2", "control.ini"), "a write alone failed");
  ok = check(failure_reason("control.ini") == reason, "reason '" + failure_reason("control.ini") + "'") && ok;
  {
    const lum::platform::ProfileWriteHold dialog;
    ok = check(WritePrivateProfileString("s", "a", "3", "control.ini") == TRUE, "kept while held") && ok;
    ok = check(GetPrivateProfileInt("s", "a", 0, "control.ini") == 3, "kept changes are read back") && ok;
    ok = check(!WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"), "the flush failed") && ok;
    ok = check(GetPrivateProfileInt("s", "a", 0, "control.ini") == 1, "a failed change is forgotten") && ok;
  }
  return ok ? kPassed : kFailed;
}

void expect_untouched(const std::filesystem::path& dir) {
  std::ifstream in(dir / "control.ini", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "[s]\na=1\n");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename(), "control.ini") << "left behind";
  }
}

TEST_F(ProfileFailure, AReadOnlyFolderFailsTheWriteAndSaysSo) {
  write("control.ini", "[s]\na=1\n");
  const int code = run_in_child([&] {
    if (!own_mounts() || mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return kCannotArrange;
    }
    return both_writes_fail("Read-only file system");
  });
  if (code == kCannotArrange) GTEST_SKIP() << "no mount of its own can be made here";
  EXPECT_EQ(code, kPassed);
  expect_untouched(dir_);
}

TEST_F(ProfileFailure, AFolderWithoutWritePermissionFailsTheWriteAndSaysSo) {
  write("control.ini", "[s]\na=1\n");
  chmod(dir_.c_str(), 0500);
  const int code =
      run_as_ordinary_user({dir_, file("control.ini")}, [] { return both_writes_fail("Permission denied"); });
  if (code == kCannotArrange) GTEST_SKIP() << "no other user can be taken on here";
  EXPECT_EQ(code, kPassed);
  chmod(dir_.c_str(), 0700);
  expect_untouched(dir_);
}

TEST_F(ProfileFailure, AFullFileSystemFailsTheWriteAndKeepsTheOldFile) {
  const std::filesystem::path small = dir_ / "small";
  std::filesystem::create_directory(small);
  const int code = run_in_child([&] {
    if (!own_mounts() || mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) return kCannotArrange;
    setenv("LUMATERRA_WINDOWS_DIR", small.c_str(), 1);
    {
      std::FILE* f = std::fopen((small / "control.ini").c_str(), "wb");
      std::fputs("[s]\na=1\n", f);
      std::fclose(f);
      // Everything else the file system holds.
      std::FILE* filler = std::fopen((small / "filler").c_str(), "wb");
      const std::string block(4096, 'x');
      while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
      }
      std::fclose(filler);
    }
    int result = both_writes_fail("No space left on device");
    std::FILE* f = std::fopen((small / "control.ini").c_str(), "rb");
    char text[64] = "";
    const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    if (!check(std::string(text, n) == "[s]\na=1\n", "the old file kept")) result = kFailed;
    for (const auto& entry : std::filesystem::directory_iterator(small)) {
      const std::string name = entry.path().filename().string();
      if (!check(name == "control.ini" || name == "filler", "left behind: " + name)) result = kFailed;
    }
    return result;
  });
  if (code == kCannotArrange) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(code, kPassed);
}

}  // namespace

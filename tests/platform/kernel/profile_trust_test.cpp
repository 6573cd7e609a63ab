// A Windows directory that is not to be trusted with the password: another
// user's folder, a folder others may write to, a link to a folder, and a
// link in control.ini's place. Each is refused with one line that names
// it, and nothing is read from it or written to it; a directory the first
// write makes is the user's alone.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "platform/kernel/files/private_folder.h"
#include "platform/kernel/profile/profile_location.h"
#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

using ProfileTrust = lum::platform::testing::ProfileTest;
namespace fs = std::filesystem;

// Each planted value differs from both the default the test passes and the value it tries to
// write, so a leak can't pass for a refusal: `k` reads 5 from the file, 1 by default and 2 after a
// write.
const char kPlanted[] = "[ScreenSaver]\nPassword=PLANTED\n[s]\nk=5\n";

// Every entry of the folder (not following links) with its contents or
// the link's target, and its mode: what must stay as it was.
std::map<std::string, std::string> contents_of(const fs::path& dir) {
  // Keyed by file name, so two listings compare equal whatever order the directory gives its
  // entries in. When `dir` is itself a link to a folder, the listing is of the folder it leads to.
  std::map<std::string, std::string> seen;
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat info {};
    lstat(entry.path().c_str(), &info);
    // The whole mode goes in, type bits included, so an entry whose permissions change, or a file
    // replaced by a link, shows up even when the bytes are the same. A folder inside keeps just
    // its mode: one of mode 0700 becomes "16832:".
    std::string what = std::to_string(info.st_mode) + ":";
    if (S_ISLNK(info.st_mode)) {
      what += "-> " + fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(info.st_mode)) {
      std::ifstream in(entry.path(), std::ios::binary);
      what += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    seen[entry.path().filename().string()] = what;
  }
  return seen;
}

// The reason recorded for control.ini, to be asked for after a write has failed; the path that
// comes with it is dropped.
std::string failure_reason() {
  char path[512];
  char reason[512];
  LumProfileWriteFailure("control.ini", path, sizeof path, reason, sizeof reason);
  return reason;
}

struct TrustCase {
  const char* name;
  // Makes the Windows directory at `settings` (the folder named by the
  // variable) from the user's own folder `own`; false when it cannot be
  // made here.
  std::function<bool(const fs::path& own, const fs::path& settings)> make;
  const char* why;  // what the refusal says
};

// Only root may give a file away, so for an ordinary user this is false and the case that needs it
// is skipped rather than failed.
bool give_to_nobody(const fs::path& path) {
  const passwd* nobody = getpwnam("nobody");
  return geteuid() == 0 && nobody != nullptr && chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

// The mode is set by chmod after the folder is made, because the umask cuts the mode a new folder
// gets: under umask 022 a folder asked for as 0777 would end up 0755, and the case would no longer
// be about a folder others may write to.
bool folder_with_planted_file(const fs::path& dir, mode_t mode) {
  fs::create_directory(dir);
  std::ofstream(dir / "control.ini", std::ios::binary) << kPlanted;
  return chmod(dir.c_str(), mode) == 0;
}

// Each case has one ground for refusal and is otherwise in order, so `why` shows which check
// spoke. The folder given away is 0755, for instance, which nobody but its owner may write to.
const TrustCase kCases[] = {
    {"another user's folder",
     [](const fs::path&, const fs::path& s) { return folder_with_planted_file(s, 0755) && give_to_nobody(s); },
     "belongs to another user"},
    {"a folder anyone may write to", [](const fs::path&, const fs::path& s) { return folder_with_planted_file(s, 0777); },
     "may be written by others (mode 0777)"},
    {"a folder its group may write to",
     [](const fs::path&, const fs::path& s) { return folder_with_planted_file(s, 0770); },
     "may be written by others (mode 0770)"},
    {"a shared folder with the sticky bit",
     [](const fs::path&, const fs::path& s) { return folder_with_planted_file(s, 01777); },
     "may be written by others (mode 1777)"},
    {"a link to a folder",
     [](const fs::path& own, const fs::path& s) {
       // The target is the user's own and of mode 0700, so the link alone is at fault.
       return folder_with_planted_file(own / "real", 0700) && symlink((own / "real").c_str(), s.c_str()) == 0;
     },
     "is a symbolic link"},
    {"a link in control.ini's place",
     [](const fs::path& own, const fs::path& s) {
       // The target lies in `own`, outside the settings folder. A read that followed the link
       // would give the planted values, and a write that followed it would change the listing of
       // `own`.
       std::ofstream(own / "elsewhere.ini", std::ios::binary) << kPlanted;
       fs::create_directory(s);
       return chmod(s.c_str(), 0700) == 0 && symlink((own / "elsewhere.ini").c_str(), (s / "control.ini").c_str()) == 0;
     },
     "control.ini is a symbolic link"},
};

TEST_F(ProfileTrust, AnUntrustedWindowsDirectoryIsRefusedAndNeitherReadNorWritten) {
  for (const TrustCase& c : kCases) {
    const fs::path own = dir_ / "own";
    const fs::path settings = dir_ / "settings";
    // The cases share these two paths, so both are cleared first. remove_all takes away a link
    // itself and not what it leads to.
    fs::remove_all(own);
    fs::remove_all(settings);
    fs::create_directory(own);
    if (!c.make(own, settings)) {
      std::printf("%s: cannot be made here (needs root), not tried\n", c.name);
      continue;
    }
    setenv("LUMATERRA_WINDOWS_DIR", settings.c_str(), 1);
    // Both listings are taken once the case is fully made and before the platform is asked
    // anything, so a later difference comes from the calls below.
    const auto before_settings = contents_of(settings);
    const auto before_own = contents_of(own);

    const std::string refusal = lum::platform::windows_directory_refusal({"control.ini"}).value_or("<none>");
    EXPECT_NE(refusal.find(settings.string()), std::string::npos) << c.name << ": " << refusal;
    EXPECT_NE(refusal.find(c.why), std::string::npos) << c.name << ": " << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos) << c.name << ": one line";

    EXPECT_EQ(GetPrivateProfileInt("s", "k", 1, "control.ini"), 1u) << c.name << ": read";
    char password[32] = "";
    GetPrivateProfileString("ScreenSaver", "Password", "", password, sizeof password, "control.ini");
    EXPECT_STREQ(password, "") << c.name << ": the planted password was read";
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", "control.ini")) << c.name;
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver", "Password", "MINE", "control.ini")) << c.name;
    // The failed write must give the same line as the direct question, word for word.
    EXPECT_EQ(failure_reason(), refusal) << c.name;
    EXPECT_EQ(contents_of(settings), before_settings) << c.name << ": written to";
    EXPECT_EQ(contents_of(own), before_own) << c.name << ": written through a link";
    chmod(settings.c_str(), 0700);
  }
}

// A path ending in a slash makes lstat follow the link and report the folder behind it, so a check
// on the path as given would miss "link/". All three spellings have to be refused.
TEST_F(ProfileTrust, ALinkToAFolderIsALinkWithATrailingSlashToo) {
  fs::create_directory(dir_ / "real");
  ASSERT_EQ(symlink((dir_ / "real").c_str(), (dir_ / "link").c_str()), 0);
  for (const std::string named : {"link", "link/", "link//"}) {
    setenv("LUMATERRA_WINDOWS_DIR", (dir_ / named).c_str(), 1);
    const std::string refusal = lum::platform::windows_directory_refusal().value_or("<none>");
    EXPECT_NE(refusal.find("is a symbolic link"), std::string::npos) << named << ": " << refusal;
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "1", "control.ini")) << named;
  }
  // Looked at once after the loop: a write that got through under any of the spellings would have
  // left a file here.
  EXPECT_TRUE(fs::is_empty(dir_ / "real"));
}

// The fixture's folder comes from mkdtemp, which makes it mode 0700 and owned by the caller.
// Neither ini file exists in it, so a missing file is no ground for refusal, and nor is a folder
// whose parent is missing too.
TEST_F(ProfileTrust, TheUsersOwnFolderAndOneNotYetThereAreTrusted) {
  EXPECT_FALSE(lum::platform::windows_directory_refusal({"control.ini", "win.ini"}).has_value()) << dir_;
  setenv("LUMATERRA_WINDOWS_DIR", (dir_ / "not" / "yet").c_str(), 1);
  EXPECT_FALSE(lum::platform::windows_directory_refusal({"control.ini"}).has_value()) << "nothing there to read";
}

TEST_F(ProfileTrust, TheFolderTheFirstWriteMakesIsTheUsersAlone) {
  const fs::path made = dir_ / "made";
  setenv("LUMATERRA_WINDOWS_DIR", made.c_str(), 1);
  // With no umask the folder gets exactly the mode it is made with, so 0700 has to come from the
  // code that makes it and not from the tester's own settings.
  const mode_t mask = umask(0);
  const BOOL written = WritePrivateProfileString("s", "k", "1", "control.ini");
  // The mask belongs to the whole process and a failed ASSERT leaves the test at once, so it is
  // put back before the result is looked at.
  umask(mask);
  ASSERT_TRUE(written);
  struct stat info {};
  ASSERT_EQ(lstat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u) << "whatever the umask";
  EXPECT_TRUE(lum::platform::is_private_folder(made));
}

}  // namespace

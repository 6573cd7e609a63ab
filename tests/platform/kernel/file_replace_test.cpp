// Replacing a file in a folder others may share: what is in the target's
// place (a file, a link, a device, a pipe, a folder), links and files
// planted where a temporary file might go, and the leftovers of writers
// that were killed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/files/file_replace.h"
#include "tests/platform/kernel/profile_test_support.h"

namespace {

using lum::platform::LinkAtTarget;
using lum::platform::ReplaceOptions;
using lum::platform::ReplaceResult;
using lum::platform::replace_file;
using FileReplace = lum::platform::testing::ProfileTest;

// Runs replace_file on real files in the fixture's folder and judges it by what lies on disk
// afterwards: content, kind of entry, mode and stray files. With kPicture a link is itself
// replaced, a folder is cleared of leftovers once, and a new file gets 0666 less the umask.
// Without options the write goes through a link, only the target's own leftovers are cleared, and
// a new file gets 0600. Temporary names carry their writer's process number, so the tests plant
// names with dead and living numbers and see which survive.
const ReplaceOptions kPicture{LinkAtTarget::kReplace, lum::platform::Leftovers::kOncePerFolder, 0666};

// A process that has ended, and whose number no living process has.
pid_t dead_process() {
  const pid_t child = fork();
  // Plain exit would run the test program's exit handlers and flush its copied output buffers a
  // second time.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie and its number still counts as a
  // process.
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(FileReplace, WhatIsInTheTargetsPlaceDecidesTheOutcome) {
  write("victim", "not yours");
  struct Case {
    const char* what;
    std::function<bool(const std::filesystem::path&)> make;  // false: not possible here
    bool replaced;
  } cases[] = {
      {"nothing", [](const auto&) { return true; }, true},
      {"a regular file", [&](const auto& p) { return std::ofstream(p) << "old", true; }, true},
      {"a link to another file", [&](const auto& p) { return symlink(file("victim").c_str(), p.c_str()) == 0; }, true},
      {"a link to nowhere", [](const auto& p) { return symlink("/nonexistent/x", p.c_str()) == 0; }, true},
      {"a pipe", [](const auto& p) { return mkfifo(p.c_str(), 0600) == 0; }, false},
      {"a folder", [](const auto& p) { return std::filesystem::create_directory(p); }, false},
      {"a device", [](const auto& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own name, so the pipe or folder of one case is not in the way of the next.
    const std::string name = "target" + std::to_string(n++);
    const std::filesystem::path target = file(name);
    // A case that cannot be set up is skipped, but for anything except the device this also counts
    // as a failure, so a broken setup does not pass unnoticed.
    if (!c.make(target)) {
      EXPECT_EQ(std::string(c.what), "a device") << "only a device node needs root";
      continue;
    }
    struct stat before {};
    // lstat describes a link itself and not what it points to. For the "nothing" case it fails and
    // leaves the structure zeroed, which does no harm because the earlier state is compared only
    // when a replacement is refused.
    const bool existed = lstat(target.c_str(), &before) == 0;
    const ReplaceResult result = replace_file(target, "new", kPicture);
    EXPECT_EQ(static_cast<bool>(result), c.replaced) << c.what << ": " << result.reason();
    EXPECT_EQ(read("victim"), "not yours") << c.what << ": a link is never followed";
    struct stat after {};
    ASSERT_EQ(lstat(target.c_str(), &after), 0) << c.what;
    if (c.replaced) {
      // Since lstat does not follow links, this also shows that a link was exchanged for a regular
      // file and not written through.
      EXPECT_TRUE(S_ISREG(after.st_mode)) << c.what;
      EXPECT_EQ(read(name), "new") << c.what;
    } else {
      EXPECT_TRUE(existed);
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << c.what << " is left as it was";
      // The type alone would not tell one character device from another, so the device number is
      // compared too.
      EXPECT_EQ(after.st_rdev, before.st_rdev) << c.what;
      EXPECT_EQ(result.error, ReplaceResult::kNotAFile) << c.what;
    }
  }
}

TEST_F(FileReplace, ASettingsFileBehindALinkIsReplacedWhereTheLinkPoints) {
  std::filesystem::create_directory(file("real"));
  write("real/control.ini", "old");
  ASSERT_EQ(symlink(file("real/control.ini").c_str(), file("control.ini").c_str()), 0);
  // The default options follow the link: the text lands in real/control.ini and the link stays.
  // With kPicture the link itself would have become a regular file.
  ASSERT_TRUE(replace_file(file("control.ini"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(file("control.ini")));
  EXPECT_EQ(read("real/control.ini"), "new");
}

TEST_F(FileReplace, LinksPlantedWhereATemporaryFileMightGoReceiveNothing) {
  write("victim", "not yours");
  // replace_file runs in this process, so a name built from the process number would contain this
  // one.
  const std::string pid = std::to_string(getpid());
  // The names a writer that named its temporary files predictably would
  // have used, and our own scheme with a guessed ending.
  for (const std::string& planted :
       std::vector<std::string>{"out.png.tmp" + pid, "out.png.XXXXXX", ".out.png.lumtmp." + pid + ".AAAAAAAA"}) {
    ASSERT_EQ(symlink(file("victim").c_str(), file(planted).c_str()), 0) << planted;
  }
  // Repeating the write gives the planted links many chances to be hit; one write through any of
  // them would change the victim. The last round has i = 19, hence the text expected below.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(replace_file(file("out.png"), "picture " + std::to_string(i), kPicture));
  EXPECT_EQ(read("victim"), "not yours");
  EXPECT_EQ(read("out.png"), "picture 19");
}

TEST_F(FileReplace, KeepsTheModeOfTheFileItReplacesAndGivesANewOneTheUsersDefault) {
  write("kept", "old");
  // 0640 is neither the 0600 of new settings nor the 0644 a new picture gets under a mask of 022,
  // so finding it again points to the old file as its source.
  chmod(file("kept").c_str(), 0640);
  ASSERT_TRUE(replace_file(file("kept"), "new", kPicture));
  struct stat info {};
  ASSERT_EQ(stat(file("kept").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // The mask belongs to the whole process, so it is fixed for these two writes and then put back.
  // 0666 without the bits of 022 gives 0644, while 0600 has no bits that 022 would take away.
  const mode_t mask = umask(022);
  ASSERT_TRUE(replace_file(file("fresh.png"), "new", kPicture));
  ASSERT_TRUE(replace_file(file("fresh.ini"), "new"));
  umask(mask);
  ASSERT_EQ(stat(file("fresh.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u) << "a picture is for others to see";
  ASSERT_EQ(stat(file("fresh.ini").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u) << "settings hold the password";
}

TEST_F(FileReplace, LeftoversOfDeadWritersGoAndThoseOfLivingOnesStay) {
  // A temporary name is a dot, the target's name, ".lumtmp.", the writer's process number, a dot
  // and an ending of eight characters. The four names below differ in one respect each: a dead
  // writer, a living one, another target, and a link where a file should be.
  const std::string dead = ".control.ini.lumtmp." + std::to_string(dead_process()) + ".abcdefgh";
  // The parent process stands for another writer that is still alive.
  const std::string living = ".control.ini.lumtmp." + std::to_string(getppid()) + ".abcdefgh";
  const std::string other_target = ".win.ini.lumtmp." + std::to_string(dead_process()) + ".abcdefgh";
  const std::string dead_link = ".control.ini.lumtmp." + std::to_string(dead_process()) + ".linklink";
  for (const std::string& name : {dead, living, other_target}) write(name, "half");
  ASSERT_EQ(symlink(file("control.ini").c_str(), file(dead_link).c_str()), 0);
  EXPECT_TRUE(lum::platform::is_temporary_name(dead));
  EXPECT_FALSE(lum::platform::is_temporary_name("control.ini"));
  // The marker alone does not make a temporary name; here the process number and the ending are
  // missing.
  EXPECT_FALSE(lum::platform::is_temporary_name(".control.ini.lumtmp.x"));

  ASSERT_TRUE(replace_file(file("control.ini"), "[s]\n"));
  EXPECT_FALSE(std::filesystem::exists(file(dead))) << "its writer is gone";
  EXPECT_TRUE(std::filesystem::exists(file(living))) << "its writer may still be writing";
  EXPECT_TRUE(std::filesystem::exists(file(other_target))) << "another file's, cleared by its own writes";
  // is_symlink looks at the link itself, whereas exists would follow it to control.ini, which is
  // there by now.
  EXPECT_TRUE(std::filesystem::is_symlink(file(dead_link))) << "only regular files are removed";
}

TEST_F(FileReplace, PicturesClearEveryDeadLeftoverOfTheirFolderOnce) {
  const std::string pid = std::to_string(dead_process());
  write(".a.png.lumtmp." + pid + ".abcdefgh", "half");
  write(".b.png.lumtmp." + pid + ".abcdefgh", "half");
  // Neither leftover belongs to c.png: kOncePerFolder clears those of every target in the folder,
  // unlike the default, which left the .win.ini one alone in the test above.
  ASSERT_TRUE(replace_file(file("c.png"), "picture", kPicture));
  EXPECT_FALSE(std::filesystem::exists(file(".a.png.lumtmp." + pid + ".abcdefgh")));
  EXPECT_FALSE(std::filesystem::exists(file(".b.png.lumtmp." + pid + ".abcdefgh")));
  write(".d.png.lumtmp." + pid + ".abcdefgh", "half");
  // That the folder has been cleared is remembered from one call to the next, so a leftover
  // planted in between stays even though its writer is dead.
  ASSERT_TRUE(replace_file(file("c.png"), "picture", kPicture));
  EXPECT_TRUE(std::filesystem::exists(file(".d.png.lumtmp." + pid + ".abcdefgh"))) << "the folder was cleared once";
  EXPECT_TRUE(std::filesystem::exists(file("c.png")));
}

TEST_F(FileReplace, AFailedReplaceNamesItsReason) {
  const ReplaceResult missing_folder = replace_file(file("no/such/folder/x"), "new");
  // This is the system's own text for ENOENT, while the refusal of a folder below has wording of
  // its own.
  EXPECT_EQ(missing_folder.reason(), "No such file or directory");
  std::filesystem::create_directory(file("folder"));
  EXPECT_EQ(replace_file(file("folder"), "new").reason(), "Something other than a file is in its place");
  EXPECT_EQ(ReplaceResult{}.reason(), "");
}

}  // namespace

// Crash safety of profile writes: a writer killed at random moments, and a
// writer whose disk is full, never leave a file that is neither the old one
// nor the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/kernel/files/file_replace.h"
#include "platform/kernel/profile/profile_cache.h"
#include "tests/platform/kernel/profile_test_support.h"
#include "win16.h"

namespace {

using ProfileCrash = lum::platform::testing::ProfileTest;

// A value that carries its own check: its number, then a run of letters
// whose length follows from the number.
std::string value_for(long n) { return std::to_string(n) + ":" + std::string(static_cast<std::size_t>(n % 5000), 'x'); }

// Reads the number before the colon, builds the value that belongs to it and compares the two.
// "7:xxx" fails because 7 calls for seven letters. A missing or leading colon is turned away
// first, so that stol is not given an empty string.
bool value_is_whole(const std::string& value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  const long n = std::stol(value.substr(0, colon));
  return value == value_for(n);
}

// The sections and the comment around the value are there to show damage outside the part being
// written.
std::string file_with(const std::string& value) {
  return "; kept\r\n[Before]\r\nkeep=1\r\n\r\n[Crash]\r\nvalue=" + value + "\r\n\r\n[After]\r\nz=2\r\n";
}

[[noreturn]] void write_forever(long start) {
  for (long n = start;; ++n) WritePrivateProfileString("Crash", "value", value_for(n).c_str(), "crash.ini");
}

// A temporary file of the writer's own in `dir`: it is then inside a write,
// between opening the new contents and renaming them into place.
bool holds_temporary_file(const std::filesystem::path& dir, pid_t writer) {
  const std::string mark = ".lumtmp." + std::to_string(writer) + ".";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (lum::platform::is_temporary_name(name) && name.find(mark) != std::string::npos) return true;
  }
  return false;
}

// False when the writer has ended instead (it was never to end by itself).
bool freeze(pid_t writer) {
  kill(writer, SIGSTOP);
  int status = 0;
  return waitpid(writer, &status, WUNTRACED) == writer && WIFSTOPPED(status);
}

// Kills the writer `pause` microseconds on, frozen first so that the test
// sees where the kill falls; true when it falls inside a write. With
// `inside_a_write` the writer, when it is found between two writes, runs on
// for a few microseconds at a time until it is frozen inside one, for at
// most five seconds: a writer that keeps writing is caught at once, one
// that never writes is not.
bool kill_writer(pid_t writer, const std::filesystem::path& dir, useconds_t pause, bool inside_a_write) {
  usleep(pause);
  if (!freeze(writer)) return false;
  bool inside = holds_temporary_file(dir, writer);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (inside_a_write && !inside && std::chrono::steady_clock::now() < give_up) {
    kill(writer, SIGCONT);
    usleep(1 + pause % 200);
    if (!freeze(writer)) return false;
    inside = holds_temporary_file(dir, writer);
  }
  kill(writer, SIGKILL);
  int status = 0;
  waitpid(writer, &status, 0);
  return inside;
}

// Every other kill is made to fall inside a write, the others where the
// random pause puts them.
bool must_fall_inside_a_write(int round) { return round % 2 == 1; }

TEST_F(ProfileCrash, AKilledWriterLeavesAWholeFile) {
  write("crash.ini", file_with(value_for(0)));
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause_us(0, 3000);
  constexpr int kRounds = 60;
  int inside_a_write = 0;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) write_forever(round * 100000L + 1);
    const bool inside = kill_writer(child, dir_, static_cast<useconds_t>(pause_us(random)),
                                    must_fall_inside_a_write(round));
    ASSERT_TRUE(inside || !must_fall_inside_a_write(round))
        << "round " << round << ": the writer ended, or was not caught inside a write in five seconds";
    if (inside) ++inside_a_write;

    const std::string text = read("crash.ini");
    const std::string prefix = file_with("");
    const std::size_t value_at = prefix.find("value=") + 6;
    ASSERT_GT(text.size(), prefix.size()) << "round " << round;
    EXPECT_EQ(text.substr(0, value_at), prefix.substr(0, value_at)) << "round " << round;
    char value[8192];
    GetPrivateProfileString("Crash", "value", "", value, sizeof value, "crash.ini");
    EXPECT_TRUE(value_is_whole(value)) << "round " << round << ": " << std::string(value).substr(0, 40);
    EXPECT_EQ(text, file_with(value)) << "round " << round;
    EXPECT_EQ(GetPrivateProfileInt("After", "z", 0, "crash.ini"), 2u) << "round " << round;
  }
  std::printf("kills inside a write: %d of %d\n", inside_a_write, kRounds);
  EXPECT_GE(inside_a_write, kRounds / 2);
}

TEST_F(ProfileCrash, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  const std::string before = file_with(value_for(7));
  write("crash.ini", before);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Files may grow to no more than 100 bytes: the disk is full.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of ending the child.
    // The limit is set after the fork, so the parent is not bound by it.
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const BOOL written = WritePrivateProfileString("Crash", "value", value_for(4999).c_str(), "crash.ini");
    // The codes are turned round: 0 means the write failed as expected, 1 that it claimed success.
    _exit(written ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
  EXPECT_EQ(read("crash.ini"), before);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "crash.ini") << "left behind";
  }
  EXPECT_EQ(files, 1u);
}

// The three options as a dialog saves them: written while the dialog runs,
// they reach the file together when it ends.
void save_like_a_dialog(int value) {
  // The hold has to outlive the three writes, since its end is what sends them to the file as one
  // change. Without it each write could reach the disk alone, and a kill between two of them would
  // leave a mixture.
  const lum::platform::ProfileWriteHold dialog;
  const std::string v = std::to_string(value);
  WritePrivateProfileString("Screen Saver.Lumaterra", "PWProtected", v.c_str(), "control.ini");
  WritePrivateProfileString("Screen Saver.Lumaterra", "ShowMoon", v.c_str(), "control.ini");
  WritePrivateProfileString("Screen Saver.Lumaterra", "StartupScreen", v.c_str(), "control.ini");
}

[[noreturn]] void save_forever() {
  // All three options get the same number, alternating between 0 and 1, so unequal values in the
  // file betray a partial save.
  for (int n = 0;; ++n) save_like_a_dialog(n % 2);
}

std::size_t temporary_files(const std::filesystem::path& dir) {
  std::size_t found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (lum::platform::is_temporary_name(entry.path().filename().string())) ++found;
  }
  return found;
}

TEST_F(ProfileCrash, ADialogKilledWhileItSavesLeavesAllOldOrAllNewAndNoLeftovers) {
  // A large file, so that the writes take long enough to be cut.
  std::string bulk = "[Bulk]\n";
  for (int i = 0; i < 4000; ++i) bulk += "line" + std::to_string(i) + "=" + std::string(40, 'b') + "\n";
  write("control.ini", bulk + "[Screen Saver.Lumaterra]\nPWProtected=0\nShowMoon=0\nStartupScreen=0\n");
  std::mt19937 random(2718);
  std::uniform_int_distribution<int> pause_us(0, 4000);
  constexpr int kRounds = 300;
  int inside_a_write = 0;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever();
    const bool inside = kill_writer(child, dir_, static_cast<useconds_t>(pause_us(random)),
                                    must_fall_inside_a_write(round));
    ASSERT_TRUE(inside || !must_fall_inside_a_write(round))
        << "round " << round << ": the dialog ended, or was not caught inside a write in five seconds";
    if (inside) ++inside_a_write;

    const UINT protection = GetPrivateProfileInt("Screen Saver.Lumaterra", "PWProtected", 9, "control.ini");
    const UINT moon = GetPrivateProfileInt("Screen Saver.Lumaterra", "ShowMoon", 9, "control.ini");
    const UINT startup = GetPrivateProfileInt("Screen Saver.Lumaterra", "StartupScreen", 9, "control.ini");
    ASSERT_LE(protection, 1u) << "round " << round;
    EXPECT_EQ(moon, protection) << "round " << round << ": a mixture";
    EXPECT_EQ(startup, protection) << "round " << round << ": a mixture";
    EXPECT_EQ(GetPrivateProfileInt("Bulk", "line3999", 0, "control.ini"), 0u) << "round " << round;
    ASSERT_EQ(read("control.ini").size(), bulk.size() + 66) << "round " << round;

    // The next save clears what the killed one left.
    EXPECT_EQ(temporary_files(dir_), inside ? 1u : 0u) << "round " << round;
    save_like_a_dialog(static_cast<int>(protection));
    save_like_a_dialog(static_cast<int>(protection ^ 1));
    EXPECT_EQ(temporary_files(dir_), 0u) << "round " << round << ": left behind";
  }
  std::printf("kills inside a write, each leaving a temporary file until the next save: %d of %d\n", inside_a_write,
              kRounds);
  EXPECT_GE(inside_a_write, kRounds / 2);
}

}  // namespace

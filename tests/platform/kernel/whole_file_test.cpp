// Reading a whole file up to a size: what is in the file's place decides
// the outcome (a file, nothing, a folder, a pipe, a device, a file of no
// permission), and a file over the size is refused, whether its size says
// so or only its bytes do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/kernel/files/whole_file.h"
#include "tests/platform/kernel/profile_test_support.h"

namespace {

using lum::platform::FileContents;
using lum::platform::ReadOutcome;
using lum::platform::read_whole_file;
using WholeFile = lum::platform::testing::ProfileTest;

const char* name_of(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::kRead: return "read";
    case ReadOutcome::kMissing: return "missing";
    case ReadOutcome::kUnreadable: return "unreadable";
    case ReadOutcome::kTooLarge: return "too large";
  }
  return "?";
}

TEST_F(WholeFile, WhatIsInTheFilesPlaceAndItsSizeDecideTheOutcome) {
  const std::string big(200 * 1024 + 7, 'x');  // more than one read takes
  write("ten", "0123456789");
  write("big", big);
  write("empty", "");
  struct Case {
    const char* what;
    std::function<std::string()> make;  // the path to read; empty: not possible here
    std::size_t largest;
    ReadOutcome outcome;
    std::string bytes;
  } cases[] = {
      {"a file", [&] { return file("ten").string(); }, lum::platform::kAnySize, ReadOutcome::kRead, "0123456789"},
      {"a file of just the size", [&] { return file("ten").string(); }, 10, ReadOutcome::kRead, "0123456789"},
      {"a file one byte over", [&] { return file("ten").string(); }, 9, ReadOutcome::kTooLarge, ""},
      {"an empty file under no size", [&] { return file("empty").string(); }, 0, ReadOutcome::kRead, ""},
      {"a file of many reads", [&] { return file("big").string(); }, big.size(), ReadOutcome::kRead, big},
      {"a file of many reads, over", [&] { return file("big").string(); }, big.size() - 1, ReadOutcome::kTooLarge, ""},
      {"a link to a file", [&] {
         return symlink(file("ten").c_str(), file("link").c_str()) == 0 ? file("link").string() : "";
       }, 10, ReadOutcome::kRead, "0123456789"},
      // Its size is 0 until it is read.
      {"a file longer than its size says", [] { return std::string("/proc/self/status"); }, 10,
       ReadOutcome::kTooLarge, ""},
      {"nothing", [&] { return file("none").string(); }, 10, ReadOutcome::kMissing, ""},
      {"no folder", [&] { return file("none/ten").string(); }, 10, ReadOutcome::kMissing, ""},
      {"a file where the folder would be", [&] { return file("ten/ten").string(); }, 10, ReadOutcome::kMissing, ""},
      {"a link to nowhere", [&] {
         return symlink(file("none").c_str(), file("dangling").c_str()) == 0 ? file("dangling").string() : "";
       }, 10, ReadOutcome::kMissing, ""},
      {"a folder", [&] {
         return std::filesystem::create_directory(file("folder")) ? file("folder").string() : "";
       }, lum::platform::kAnySize, ReadOutcome::kUnreadable, ""},
      {"a pipe nobody writes to", [&] {
         return mkfifo(file("pipe").c_str(), 0600) == 0 ? file("pipe").string() : "";
       }, lum::platform::kAnySize, ReadOutcome::kUnreadable, ""},
      {"a device", [] { return std::string("/dev/zero"); }, lum::platform::kAnySize, ReadOutcome::kUnreadable, ""},
  };
  for (const Case& c : cases) {
    const std::string path = c.make();
    ASSERT_FALSE(path.empty()) << c.what << ": could not be made";
    const FileContents read = read_whole_file(path, c.largest);
    EXPECT_STREQ(name_of(read.outcome), name_of(c.outcome)) << c.what << " (" << path << "), up to " << c.largest;
    EXPECT_EQ(read.bytes.size(), c.bytes.size()) << c.what;
    EXPECT_TRUE(read.bytes == c.bytes) << c.what;
  }
}

TEST_F(WholeFile, AFileOfNoPermissionIsUnreadable) {
  write("secret", "hidden");
  ASSERT_EQ(chmod(file("secret").c_str(), 0), 0);
  const std::string path = file("secret").string();
  // The child's exit code is the outcome it read, or one past the last
  // when it was handed bytes besides.
  const int code = lum::platform::testing::run_as_ordinary_user({dir_, file("secret")}, [&] {
    const FileContents read = read_whole_file(path);
    return read.bytes.empty() ? static_cast<int>(read.outcome) : static_cast<int>(ReadOutcome::kTooLarge) + 1;
  });
  if (code == lum::platform::testing::kCannotArrange) GTEST_SKIP() << "no ordinary user to read as";
  ASSERT_GE(code, 0) << "the reader did not run";
  const char* got = code <= static_cast<int>(ReadOutcome::kTooLarge) ? name_of(static_cast<ReadOutcome>(code))
                                                                      : "bytes";
  EXPECT_STREQ(got, name_of(ReadOutcome::kUnreadable)) << "a file of mode 0, read by an ordinary user";
}

}  // namespace

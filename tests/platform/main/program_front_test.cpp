// What every Linux program answers before its own options: --help and
// --version alone; everything else is the program's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/main/program_front.h"
#include "platform/main/program_version.h"

namespace lum::test {
namespace {

using desktop::FrontRequest;

// Checks how a program's arguments become a FrontRequest, and what the shared version and failure
// lines look like. Argument lists run through the parameterised ProgramFront suite, one table row
// per test. The text functions write to a FILE*, so printed() runs them on a temporary file and
// returns the text for comparison.
struct FrontCase {
  const char* name;
  std::vector<std::string> args;
  FrontRequest expected;
};

class ProgramFront : public ::testing::TestWithParam<FrontCase> {};

TEST_P(ProgramFront, AnswersHelpAndVersionAlone) {
  const FrontCase& c = GetParam();
  // PrintToString puts quotes round each argument, so the trailing blank of "--help " shows in a
  // failure message.
  EXPECT_EQ(desktop::front_request(c.args), c.expected) << c.name << ": " << ::testing::PrintToString(c.args);
}

// No name generator is given, because names such as "--help" are not valid test names; gtest
// numbers the rows instead. A request counts only as the sole argument: {"--help", "/s"} gives
// None.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFront,
    ::testing::Values(FrontCase{"--help", {"--help"}, FrontRequest::Help},
                      FrontCase{"-h", {"-h"}, FrontRequest::Help},
                      FrontCase{"--version", {"--version"}, FrontRequest::Version},
                      FrontCase{"-V", {"-V"}, FrontRequest::Version},
                      FrontCase{"no arguments: the settings", {}, FrontRequest::None},
                      FrontCase{"/s: the saver", {"/s"}, FrontRequest::None},
                      FrontCase{"/c", {"/c"}, FrontRequest::None},
                      FrontCase{"-v is not -V", {"-v"}, FrontRequest::None},
                      FrontCase{"--HELP: case counts on Linux", {"--HELP"}, FrontRequest::None},
                      FrontCase{"--help with more: WinMain's line", {"--help", "/s"}, FrontRequest::None},
                      FrontCase{"/s then --version", {"/s", "--version"}, FrontRequest::None},
                      FrontCase{"--help with a blank", {"--help "}, FrontRequest::None}));

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
std::string printed(void (*print)(std::FILE*)) {
  std::FILE* f = std::tmpfile();
  print(f);
  // The file is open for update, and C requires repositioning between writing and reading.
  std::rewind(f);
  std::string text;
  // c is an int so that EOF stays distinct from a byte 0xFF.
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

TEST(ProgramFront, TheVersionIsTheProjectsOnOneLine) {
  EXPECT_EQ(printed([](std::FILE* f) { desktop::print_version(f, "lumsave"); }),
            std::string("lumsave ") + LUM_PROGRAM_VERSION + "\n");
  EXPECT_STRNE(LUM_PROGRAM_VERSION, "");
}

TEST(ProgramFront, AFailureIsOneLineNamingTheProgram) {
  EXPECT_EQ(printed([](std::FILE* f) { desktop::report_failure(f, "lumsnap", "cannot write x.png"); }),
            "lumsnap: cannot write x.png\n");
}

TEST(ProgramFront, TheExitCodesAreDistinct) {
  EXPECT_EQ(desktop::kExitDone, 0);
  EXPECT_EQ(desktop::kExitFailure, 1);
  EXPECT_EQ(desktop::kExitUsage, 2);
}

}  // namespace
}  // namespace lum::test

// The hack's command line: which window it draws into, in
// xscreensaver's order of precedence, and what it refuses.
#include <gtest/gtest.h>

#include "platform/main/hack_options.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using desktop::HackOptions;
using desktop::parse_hack_options;
using desktop::parse_window_id;
using Target = HackOptions::Target;

// One row of the table: args and environment go into the parser, target and id are what must come
// out. The id is compared only where target is WindowId, so the other rows carry a 0 that nothing
// reads.
struct TargetCase {
  const char* name;
  std::vector<std::string> args;
  // nullptr stands for a variable that is not set, "" for one set to nothing. The table has rows
  // for both, and neither may choose a window.
  const char* environment;  // XSCREENSAVER_WINDOW
  Target target;
  unsigned long id;
};

class HackTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(HackTarget, ChoosesTheWindow) {
  const TargetCase& c = GetParam();
  const auto parsed = parse_hack_options(c.args, c.environment);
  // An ASSERT, because the lines below dereference options; a refused row ends here with the
  // parser's own message.
  ASSERT_TRUE(parsed.options) << c.name << ": " << parsed.error;
  EXPECT_EQ(parsed.options->target, c.target) << c.name;
  if (c.target == Target::WindowId) {
    EXPECT_EQ(parsed.options->window_id, c.id) << c.name;
  }
}

// The rows with more than one source fix the precedence: -root with 0x200001 in the environment
// gives 0x200001, and --window-id 0x300 beside that same environment gives 0x300. The hexadecimal
// and decimal rows name the same window, as 0x1a00003 is 27262979.
INSTANTIATE_TEST_SUITE_P(
    Table, HackTarget,
    ::testing::Values(
        TargetCase{"nothing: a window of its own", {}, nullptr, Target::OwnWindow, 0},
        TargetCase{"--root", {"--root"}, nullptr, Target::Root, 0},
        TargetCase{"-root, as xscreensaver writes it", {"-root"}, nullptr, Target::Root, 0},
        TargetCase{"hexadecimal id", {"--window-id", "0x1a00003"}, nullptr, Target::WindowId, 0x1a00003},
        TargetCase{"decimal id", {"-window-id", "27262979"}, nullptr, Target::WindowId, 27262979},
        TargetCase{"xscreensaver's window", {}, "0x200001", Target::WindowId, 0x200001},
        TargetCase{"xscreensaver's window over --root", {"-root"}, "0x200001", Target::WindowId, 0x200001},
        TargetCase{"--window-id over xscreensaver's window", {"--window-id", "0x300"}, "0x200001", Target::WindowId,
                   0x300},
        TargetCase{"an empty XSCREENSAVER_WINDOW is unset", {"--root"}, "", Target::Root, 0}),
                         lum::test::ByCaseName{});

// Several rows sit just past what is accepted. 0x40000000 is 2 to the 30th, so it needs 31 bits,
// and 90.5 is half a degree past the pole. The place split by the shell arrives as two arguments
// and is refused, while "-33.87, 151.21" in one argument is taken by the sky options' test.
TEST(HackOptions, RefusesWhatItCannotUse) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* environment;
  } cases[] = {
      {"no id after --window-id", {"--window-id"}, nullptr},
      {"an id that is not a number", {"--window-id", "window"}, nullptr},
      {"a hexadecimal id without the 0x", {"--window-id", "1a00003"}, nullptr},
      {"id 0", {"--window-id", "0"}, nullptr},
      {"an id beyond 29 bits", {"--window-id", "0x40000000"}, nullptr},
      {"a bad XSCREENSAVER_WINDOW", {}, "0xZZ"},
      {"a depth of 16", {"--depth", "16"}, nullptr},
      {"no depth", {"--depth"}, nullptr},
      {"an unknown option", {"--fps"}, nullptr},
      {"a view of the east", {"--moon-view", "east"}, nullptr},
      {"no view", {"--moon-view"}, nullptr},
      {"a latitude beyond the pole", {"--place", "90.5,0"}, nullptr},
      {"a place without its longitude", {"--place", "52.5"}, nullptr},
      {"a place in words", {"--place", "Berlin"}, nullptr},
      {"a place split by the shell", {"--place", "52.52,", "13.4"}, nullptr},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_hack_options(c.args, c.environment);
    // EXPECT and not ASSERT, so that the loop goes on and one run names each row that was wrongly
    // accepted.
    EXPECT_FALSE(parsed.options) << c.name;
    EXPECT_FALSE(parsed.error.empty()) << c.name;
  }
}

TEST(HackOptions, WhatItShows) {
  // One option is written with a single dash on purpose: both writings must have the same effect.
  const auto parsed = parse_hack_options({"--depth", "4", "--no-moon", "-no-startup-screen"}, nullptr);
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->depth, 4);
  EXPECT_FALSE(parsed.options->show_moon);
  EXPECT_FALSE(parsed.options->startup_screen);
  const auto plain = parse_hack_options({}, nullptr);
  // An option that was not given leaves depth without a value instead of filling in a number, so
  // "not given" stays distinct from a chosen depth.
  EXPECT_FALSE(plain.options->depth.has_value());
  EXPECT_TRUE(plain.options->show_moon);
  EXPECT_TRUE(plain.options->startup_screen);
}

// A bare switch becomes "1" and the view "zone" becomes "2". The one --place argument becomes two
// pairs, latitude first, and the blank after its comma is dropped.
TEST(HackOptions, TheSkyOptionsSetTheirKeysInTheOrderGiven) {
  const auto parsed = parse_hack_options(
      {"-twilight", "--moon-view", "zone", "--sun-mark", "--place", "-33.87, 151.21", "-my-place"}, nullptr);
  ASSERT_TRUE(parsed.options) << parsed.error;
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Twilight", "1"}, {"MoonView", "2"}, {"SunMark", "1"},
      {"PlaceLatitude", "-33.87"}, {"PlaceLongitude", "151.21"}, {"MyPlace", "1"}};
  // Both sides are vectors of pairs, so a changed order or an extra pair fails as well as a wrong
  // value.
  EXPECT_EQ(parsed.options->sky.values, expected);
  EXPECT_TRUE(parse_hack_options({}, nullptr).options->sky.values.empty()) << "nothing given: control.ini decides";
}

TEST(HackOptions, HelpAndVersion) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    bool help;
    bool version;
  } cases[] = {
      {"--help", {"--help"}, true, false},       {"-h", {"-h"}, true, false},
      {"-help", {"-help"}, true, false},         {"--version", {"--version"}, false, true},
      {"-V", {"-V"}, false, true},               {"-version", {"-version"}, false, true},
      {"with xscreensaver's", {"-root", "--version"}, false, true},
      {"nothing", {}, false, false},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_hack_options(c.args, nullptr);
    // Asking for help or the version counts as a successful parse with a flag set, not as an
    // error.
    ASSERT_TRUE(parsed.options) << c.name << ": " << parsed.error;
    EXPECT_EQ(parsed.options->help, c.help) << c.name;
    EXPECT_EQ(parsed.options->version, c.version) << c.name;
  }
  const auto lower = parse_hack_options({"-v"}, nullptr);
  EXPECT_FALSE(lower.options) << "-v is not -V";
  EXPECT_NE(lower.error.find("see --help"), std::string::npos) << lower.error;
}

// The whole text has to be a number: 0X1F is 16 + 15 = 31. The sign and the trailing blank are
// here because strtoul alone would let both pass.
TEST(WindowId, ReadsBothWritings) {
  EXPECT_EQ(parse_window_id("0X1F"), 0x1Fu);
  EXPECT_EQ(parse_window_id("31"), 31u);
  EXPECT_FALSE(parse_window_id(""));
  EXPECT_FALSE(parse_window_id("0x"));
  EXPECT_FALSE(parse_window_id("-5"));
  EXPECT_FALSE(parse_window_id("12 "));
}

}  // namespace
}  // namespace lum::test

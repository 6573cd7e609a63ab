// lumsnap in every kind of zone: the first picture is the frame of the --at
// instant exactly, across each change of a zone and after every start-up
// delay; the zone facts it prints; the computer's own zone; a TZ nobody
// understands; and the host's real clock, faked, on either side of a change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/system_zone.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/json_field.h"
#include "tests/tools/lumsnap_run.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::test {
namespace {

// One monochrome picture of 200 by 150 pixels of the instant `at`, with its facts.
std::vector<snapshot::Picture> SnapAt(const std::string& at, const std::string& saverOptions,
                                      const std::optional<std::string>& tz) {
  TempDir out;
  return Snap({"--at", at, "--size", "200x150", "--depth", "1", "--json", "--out", out.file("a.png")}, saverOptions,
              tz);
}

std::string UtcText(std::time_t t) {
  std::tm f{};
  gmtime_r(&t, &f);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &f);
  return text;
}

// The clock part of the text line at local time t + offset, 12-hour.
std::string ClockText(std::time_t t, long offset) {
  const std::time_t local = t + offset;
  std::tm f{};
  gmtime_r(&local, &f);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d %s", f.tm_hour % 12 == 0 ? 12 : f.tm_hour % 12, f.tm_min, f.tm_sec,
                f.tm_hour < 12 ? "AM" : "PM");
  return text;
}

struct ZoneChange {
  const char* name;
  std::optional<std::string> tz;  // none: TZ absent on a computer without a zone, so the notice shows
  std::time_t change;             // first second of the new offset
  long before, after;             // offsets east of UTC
  const char* beforeName;
  const char* afterName;
};

const ZoneChange kChanges[] = {
    {"notice's form, spring", std::string("EST5EDT"), 1710054000, -18000, -14400, "EST", "EDT"},
    {"notice's form, autumn", std::string("EST5EDT"), 1730613600, -14400, -18000, "EDT", "EST"},
    {"database, spring", std::string("Europe/Berlin"), 1711846800, 3600, 7200, "CET", "CEST"},
    {"database, autumn", std::string("Europe/Berlin"), 1729990800, 7200, 3600, "CEST", "CET"},
    {"rules, autumn", std::string("CET-1CEST,M3.5.0,M10.5.0/3"), 1729990800, 7200, 3600, "CEST", "CET"},
    {"half-hour shift", std::string("Australia/Lord_Howe"), 1712415600, 39600, 37800, "+11", "+1030"},
    {"no zone: Pacific default, spring", std::nullopt, 1710064800, -28800, -25200, "PST", "PDT"},
    {"no zone: Pacific default, autumn", std::nullopt, 1730624400, -25200, -28800, "PDT", "PST"},
};

TEST(LumsnapZones, TheFirstFrameIsTheAtInstantAcrossEachChangeAfterEveryStartUpDelay) {
  ScopedSystemZone none("/nonexistent/localtime");
  for (const ZoneChange& c : kChanges) {
    for (const char* sign : {"StartupScreen=0\n", "StartupScreen=1\n"}) {
      for (int delta : {-2, -1, 0, 1, 2}) {
        const std::time_t at = c.change + delta;
        const std::string caseName = std::string(c.name) + ", " + (c.tz ? "TZ=" + *c.tz : "TZ absent (notice)") +
                                     ", " + sign + "at " + UtcText(at);
        const auto pictures = SnapAt(UtcText(at), sign, c.tz);
        ASSERT_EQ(pictures.size(), 1u) << caseName;
        const std::string& j = pictures[0].json;
        const long offset = delta < 0 ? c.before : c.after;
        EXPECT_EQ(Field(j, "utc"), "\"" + UtcText(at) + "\"") << caseName;
        EXPECT_EQ(Field(j, "utc_offset"), std::to_string(offset)) << caseName;
        const std::string line = Field(j, "text_line");
        const std::string want = ClockText(at, offset) + " " + (delta < 0 ? c.beforeName : c.afterName) + " ";
        EXPECT_NE(line.find(want), std::string::npos) << caseName << ": expected " << want << ", line " << line;
      }
    }
  }
}

TEST(LumsnapZones, TheZoneFactsNameTheSourceOfEachKindOfZone) {
  TempDir machine;
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kolkata", machine.file("localtime"));
  struct Case {
    const char* name;
    std::optional<std::string> tz;
    std::string systemZone;
    const char* source;
    const char* zoneName;
    const char* abbreviation;
    const char* offset;
    const char* daylight;
  };
  const Case cases[] = {
      {"notice's form", std::string("EST5EDT"), "/nonexistent", "\"tz\"", "\"EST5EDT\"", "\"EDT\"", "-14400", "true"},
      {"database name", std::string("Asia/Kolkata"), "/nonexistent", "\"database\"", "\"Asia/Kolkata\"", "\"IST\"",
       "19800", "false"},
      {"database name after a colon", std::string(":Pacific/Chatham"), "/nonexistent", "\"database\"",
       "\":Pacific/Chatham\"", "\"+1245\"", "45900", "false"},
      {"a zone file by its path", ":" + machine.file("localtime"), "/nonexistent", "\"database\"",
       nullptr, "\"IST\"", "19800", "false"},
      {"rules", std::string("<+0530>-5:30"), "/nonexistent", "\"rules\"", "\"<+0530>-5:30\"", "\"+0530\"", "19800",
       "false"},
      {"the computer's zone, TZ absent", std::nullopt, machine.file("localtime"), "\"system\"", nullptr, "\"IST\"",
       "19800", "false"},
      {"the computer's zone, TZ empty", std::string(""), machine.file("localtime"), "\"system\"", nullptr, "\"IST\"",
       "19800", "false"},
      {"no zone anywhere", std::nullopt, "/nonexistent", "\"default\"", "\"PST8PDT\"", "\"PDT\"", "-25200", "true"},
      {"not understood", std::string("Mars/Olympus"), machine.file("localtime"), "\"utc-fallback\"", "\"UTC\"",
       "\"UTC\"", "0", "false"},
  };
  for (const Case& c : cases) {
    ScopedSystemZone system(c.systemZone);
    const auto pictures = SnapAt("2024-07-01T12:00:00Z", "StartupScreen=0\n", c.tz);
    ASSERT_EQ(pictures.size(), 1u) << c.name;
    const std::string& j = pictures[0].json;
    EXPECT_EQ(Field(j, "source"), c.source) << c.name << ": " << j.substr(j.find("\"zone\""), 160);
    if (c.zoneName != nullptr) {
      EXPECT_EQ(Field(j, "name"), c.zoneName) << c.name;
    }
    EXPECT_EQ(Field(j, "abbreviation"), c.abbreviation) << c.name;
    EXPECT_EQ(Field(j, "utc_offset"), c.offset) << c.name;
    EXPECT_EQ(Field(j, "daylight"), c.daylight) << c.name;
  }
}

// lumsnap as its own program with TZ set to any bytes (or unset), and more
// of the environment given by `prefix` (a shell command's start); its
// standard error apart from its output.
Ran RunWithTz(const std::optional<std::string>& tz, const std::string& args, const std::string& prefix = "") {
  TempDir files;
  files.write("control.ini", "[Screen Saver.Lumaterra]\nStartupScreen=0\n");
  ScopedEnv windows("LUMATERRA_WINDOWS_DIR", files.path());
  return RunLumsnap(args + " --size 200x150 --json --out '" + files.file("a.png") + "'", tz, ErrorOutput::Apart,
                    prefix);
}

TEST(LumsnapZones, ATzNobodyUnderstandsGivesUtcAndOneLineThatNamesIt) {
  TempDir dir;
  dir.write("not-a-zone", "this is no zone file\n");
  const std::string tenThousand(10000, 'x');
  struct Case {
    const char* name;
    std::string tz;
    std::string named;  // what the line on standard error shows of the value
  };
  const Case cases[] = {
      {"no such zone", "Mars/Olympus", "TZ=\"Mars/Olympus\""},
      {"no such file", ":/no/such/file", "TZ=\":/no/such/file\""},
      {"a file that is no zone file", ":" + dir.file("not-a-zone"), "not-a-zone"},
      {"a folder of the database", "Europe", "TZ=\"Europe\""},
      {"ten thousand characters", tenThousand, "TZ=\"" + std::string(60, 'x') + "...\""},
      {"bytes that are not ASCII", "Europe/B\xC3\xA9rlin\xFF", "TZ=\"Europe/B\\xC3\\xA9rlin\\xFF\""},
      {"a rule that is cut off", "CET-1CEST,M3.5.0", "TZ=\"CET-1CEST,M3.5.0\""},
  };
  for (const Case& c : cases) {
    const Ran ran = RunWithTz(c.tz, "--at 2024-07-01T12:00:00Z");
    EXPECT_EQ(ran.code, 0) << c.name << ": " << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << c.name << ": " << ran.err;
    EXPECT_EQ(ran.err.rfind("lumsnap: TZ=", 0), 0u) << c.name << ": the line begins with the program's name: " << ran.err;
    EXPECT_NE(ran.err.find(c.named), std::string::npos) << c.name << ": " << ran.err;
    EXPECT_NE(ran.err.find("UTC"), std::string::npos) << c.name << ": " << ran.err;
    EXPECT_EQ(Field(ran.out, "source"), "\"utc-fallback\"") << c.name;
    EXPECT_NE(Field(ran.out, "text_line").find("12:00:00 PM UTC "), std::string::npos) << c.name << ": " << ran.out;
  }
  // A value that is understood says nothing.
  const Ran good = RunWithTz(std::string("Europe/Berlin"), "--at 2024-07-01T12:00:00Z");
  EXPECT_EQ(good.err, "");
  EXPECT_NE(Field(good.out, "text_line").find("2:00:00 PM CEST "), std::string::npos) << good.out;
}

#ifdef LUMSAVE_PROGRAM
// lumsave's line says whose it is as lumsnap's does, as every other message
// of either program begins with its name; lumsave without a display runs
// the saver on the headless screen.
TEST(LumsnapZones, TheLineOfATzNobodyUnderstandsBeginsWithTheProgramsName) {
  TempDir dir;
  dir.write("control.ini", "[Screen Saver.Lumaterra]\nStartupScreen=0\n");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LUMATERRA_WINDOWS_DIR='" + dir.path() +
                              "' LUMATERRA_PICTURES='" + dir.path() + "' TZ=Mars/Olympus timeout 60 '" +
                              LUMSAVE_PROGRAM + "' /s 2>'" + dir.file("err") + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream err(dir.file("err"));
  std::string line, found;
  while (std::getline(err, line)) {
    if (line.find("Mars/Olympus") != std::string::npos) found = line;
  }
  EXPECT_EQ(found, "lumsave: TZ=\"Mars/Olympus\" is no time zone this computer knows; the clock shows UTC");
}
#endif

// The computer set to a zone the way a real one is: a zone file at
// /etc/localtime, here bind-mounted in a mount namespace of this test's own.
TEST(LumsnapZones, TheComputersOwnZoneWithoutTz) {
  TempDir dir;
  std::filesystem::copy_file("/usr/share/zoneinfo/Australia/Adelaide", dir.file("localtime"));
  const std::string mount = "mount --bind \"" + dir.file("localtime") + "\" /etc/localtime";
  if (std::system(("unshare -m sh -c '" + mount + "' >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no mount namespace with a zone file at /etc/localtime here (needs root)";
  }
  const std::string prefix = "unshare -m sh -c '" + mount + " && exec \"$0\" \"$@\"' ";
  const Ran ran = RunWithTz(std::nullopt, "--at 2024-12-01T02:30:00Z", prefix);
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(Field(ran.out, "source"), "\"system\"");
  EXPECT_EQ(Field(ran.out, "utc_offset"), "37800");
  EXPECT_NE(Field(ran.out, "text_line").find("1:00:00 PM ACDT "), std::string::npos) << ran.out;
  EXPECT_EQ(Field(ran.out, "utc"), "\"2024-12-01T02:30:00Z\"") << "no notice held the first frame back";
}

// The real clock path: the C library's clock faked (libfaketime) to a
// second either side of a change; lumsnap without --at takes its instant
// from that clock and draws what --at draws for it.
TEST(LumsnapZones, TheHostClockFakedEitherSideOfAChange) {
  const char* const kLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
  if (!std::filesystem::exists(kLibrary)) GTEST_SKIP() << "faketime is not installed";
  struct Case {
    const char* tz;
    std::time_t t;
    const char* clock;
  };
  const Case cases[] = {
      {"Europe/Berlin", 1711846799, "1:59:59 AM CET "},   {"Europe/Berlin", 1711846801, "3:00:01 AM CEST "},
      {"Europe/Berlin", 1729990799, "2:59:59 AM CEST "},  {"Europe/Berlin", 1729990801, "2:00:01 AM CET "},
      {"America/New_York", 1710053999, "1:59:59 AM EST "}, {"America/New_York", 1710054001, "3:00:01 AM EDT "},
      {"America/New_York", 1730613599, "1:59:59 AM EDT "}, {"America/New_York", 1730613601, "1:00:01 AM EST "},
      {"EST5EDT", 1730613601, "1:00:01 AM EST "},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.tz) + " at " + UtcText(c.t);
    // Under the address sanitizer the preloaded library comes before its
    // run-time, which it then must be told to allow.
    const std::string prefix = std::string("LD_PRELOAD=") + kLibrary + " FAKETIME_FMT=%s FAKETIME=" +
                               std::to_string(c.t) +
                               " FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" ";
    const Ran faked = RunWithTz(std::string(c.tz), "", prefix);
    ASSERT_EQ(faked.code, 0) << name << ": " << faked.err;
    EXPECT_EQ(Field(faked.out, "utc"), "\"" + UtcText(c.t) + "\"") << name;
    EXPECT_NE(Field(faked.out, "text_line").find(c.clock), std::string::npos) << name << ": " << faked.out;
    const Ran at = RunWithTz(std::string(c.tz), "--at " + UtcText(c.t));
    EXPECT_EQ(Field(faked.out, "noon_column"), Field(at.out, "noon_column")) << name;
    EXPECT_EQ(Field(faked.out, "terminator"), Field(at.out, "terminator")) << name;
  }
}

}  // namespace
}  // namespace lum::test

/*
 * Checks how SetUpTimeZone turns the TZ variable into ZoneInfo, TimeZoneSource and TimeZoneName.
 * ScopedTz sets the variable and runs the set-up, then puts the old value back and runs it again
 * when it is destroyed, so the globals have to be examined while it is alive. Both the environment
 * and these globals belong to the whole process, so the tests can't share it with others running
 * at the same time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <cstdlib>
#include <fstream>
#include <string>

#include "display/clock.h"
#include "tests/support/case_name.h"

namespace {

// Sets TZ for one test and restores the process environment afterwards.
class ScopedTz {
 public:
  explicit ScopedTz(const char* value) {
    // The text is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv. had_ keeps an empty TZ apart from an absent one, which saved_ alone could not.
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    if (value) setenv("TZ", value, 1); else unsetenv("TZ");
    SetUpTimeZone();
  }
  ~ScopedTz() {
    if (had_) setenv("TZ", saved_.c_str(), 1); else unsetenv("TZ");
    SetUpTimeZone();
  }
 private:
  std::string saved_;
  bool had_ = false;
};

struct ZoneCase {
  const char* name;
  const char* tz;  // nullptr: TZ absent
  LONG offset;
  SHORT daylight;
  const char* standardName;
  const char* daylightName;
};

// Offsets are seconds, positive to the west: "IST-5:30" is -(5 * 3600 + 30 * 60) = -19800, and
// "ABC1:02:03DEF" is 3600 + 120 + 3 = 3723. Hours, minutes and seconds each stop at 32767 before
// they are added. Names keep three bytes, and daylight is 1 when a daylight name follows. The
// literal with bytes above 127 is split because "\xE9" followed by 1 would read as one longer
// escape.
const ZoneCase kZoneCases[] = {
    {"absent", nullptr, 28800, 1, "PST", "PDT"},
    {"empty", "", 28800, 1, "PST", "PDT"},
    {"eastern", "EST5EDT", 18000, 1, "EST", "EDT"},
    {"greenwich", "GMT0", 0, 0, "GMT", ""},
    {"central europe, daylight name cut", "CET-1CEST", -3600, 1, "CET", "CES"},
    {"india, minutes", "IST-5:30", -19800, 0, "IST", ""},
    {"plus sign accepted", "XYZ+3", 10800, 0, "XYZ", ""},
    {"seconds", "ABC1:02:03DEF", 3723, 1, "ABC", "DEF"},
    {"no digits read as 0", "ABCDEF", 0, 1, "ABC", "DEF"},
    {"name only", "UTC", 0, 0, "UTC", ""},
    {"shorter than three", "PS", 0, 0, "PS", ""},
    {"one character", "P", 0, 0, "P", ""},
    {"huge hours saturate", "BIG99999999999999999999", 32767L * 3600, 0, "BIG", ""},
    {"huge east offset", "BIG-99999999999999:99999999:99999999", -(32767L * 3600 + 32767L * 60 + 32767), 0, "BIG", ""},
    {"bytes above 127 kept", "\xE9\xE9\xE9" "1\xFC\xFC\xFC\xFC", 3600, 1, "\xE9\xE9\xE9", "\xFC\xFC\xFC"},
    {"blank after offset starts daylight name", "EST5 EDT", 18000, 1, "EST", " ED"},
    // As a batch file's "set TZ=EST5EDT && ..." writes it.
    {"trailing blank", "EST5EDT ", 18000, 1, "EST", "EDT"},
    {"trailing blanks and tabs", "EST5EDT \t \t", 18000, 1, "EST", "EDT"},
    {"trailing blank after the offset", "GMT0 ", 0, 0, "GMT", ""},
    {"blanks alone are empty", " \t ", 28800, 1, "PST", "PDT"},
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class ZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTable, ReadsTz) {
  const ZoneCase& c = GetParam();
  ScopedTz tz(c.tz);
  EXPECT_EQ(ZoneInfo.offset, c.offset) << c.name << ": TZ=" << (c.tz ? c.tz : "(absent)");
  EXPECT_EQ(ZoneInfo.daylight, c.daylight) << c.name;
  EXPECT_STREQ(ZoneInfo.standardName, c.standardName) << c.name;
  EXPECT_STREQ(ZoneInfo.daylightName, c.daylightName) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneTable, ::testing::ValuesIn(kZoneCases),
                         lum::test::ByCaseName{});

// Blanks and tabs that end the value are no part of it, whichever kind of
// zone it names.
struct TrailingBlankCase {
  const char* name;
  const char* tz;
  ZoneSource source;
  // Only the blanks at the end go; a leading colon stays in the name.
  const char* zoneName;
};

const TrailingBlankCase kTrailingBlankCases[] = {
    {"notice form", "EST5EDT ", kZoneFromTzForm, "EST5EDT"},
    {"database name", "Europe/Berlin \t", kZoneFromDatabase, "Europe/Berlin"},
    {"database name after a colon", ":Asia/Tokyo  ", kZoneFromDatabase, ":Asia/Tokyo"},
    {"rule", "CET-1CEST,M3.5.0,M10.5.0/3\t", kZoneFromRules, "CET-1CEST,M3.5.0,M10.5.0/3"},
    {"not understood", "Mars/Olympus ", kZoneUtcFallback, "UTC"},
};

void PrintTo(const TrailingBlankCase& c, std::ostream* os) { *os << c.name; }

class TrailingBlanks : public ::testing::TestWithParam<TrailingBlankCase> {};

TEST_P(TrailingBlanks, AreNoPartOfTheValue) {
  const TrailingBlankCase& c = GetParam();
  // One file stands for the whole database. Cases of the other sources don't need it and still
  // run.
  if (c.source == kZoneFromDatabase && !std::ifstream("/usr/share/zoneinfo/Europe/Berlin")) {
    GTEST_SKIP() << "no zone database";
  }
  ScopedTz tz(c.tz);
  EXPECT_EQ(TimeZoneSource, c.source) << c.name << ": TZ=\"" << c.tz << "\"";
  EXPECT_STREQ(TimeZoneName, c.zoneName) << c.name << ": TZ=\"" << c.tz << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailingBlanks, ::testing::ValuesIn(kTrailingBlankCases),
                         lum::test::ByCaseName{});

TEST(TimeZone, VeryLongValueIsReadOnlyAsFarAsTheSyntaxGoes) {
  std::string value = "LNG5" + std::string(100000, 'x');
  ScopedTz tz(value.c_str());
  EXPECT_EQ(ZoneInfo.offset, 18000);
  // "LNG5" gives 5 * 3600 = 18000, and only three of the 100000 letters are kept.
  EXPECT_STREQ(ZoneInfo.daylightName, "xxx");
}

TEST(TimeZone, SecondSetUpStartsFromTheDefaults) {
  { ScopedTz tz("GMT0"); }
  // GMT0 left offset 0 and an empty daylight name, so 28800 and "PDT" appear only if the set-up
  // fills in the defaults again.
  ScopedTz absent(nullptr);
  EXPECT_EQ(ZoneInfo.offset, 28800);
  EXPECT_STREQ(ZoneInfo.daylightName, "PDT");
}

}  // namespace

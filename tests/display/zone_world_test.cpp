// Zones of the world from the host's database, against an independent
// reader of the same database (Python's zoneinfo): local fields, daylight
// flag and abbreviation around every change of about twenty zones in the
// 1970s, in 2011, 2024 and 2025, and after 2038; and the offset that turns
// the local reading back into the instant.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/clock.h"
#include "tests/support/scoped_env.h"

namespace {

// Both hemispheres; half- and quarter-hour offsets and a half-hour daylight
// shift; zones that dropped daylight time (Sao Paulo 2019, Tehran 2022,
// Apia 2021), took it up again (Cairo 2023), moved their rules (Moscow 2011
// and 2014, the United States 2007), skipped a day (Apia 2011) or change
// twice a year around Ramadan (Casablanca).
const char* const kZones[] = {
    "Europe/Berlin",       "Europe/London",      "Europe/Moscow",    "America/New_York",
    "America/Los_Angeles", "America/St_Johns",   "America/Sao_Paulo", "America/Argentina/Buenos_Aires",
    "America/Phoenix",     "Asia/Kolkata",       "Asia/Kathmandu",    "Asia/Tehran",
    "Asia/Tokyo",          "Australia/Sydney",   "Australia/Adelaide", "Australia/Lord_Howe",
    "Pacific/Auckland",    "Pacific/Chatham",    "Pacific/Apia",      "Africa/Cairo",
    "Africa/Casablanca",   "Etc/UTC",
};
const char kYears[] = "1975,2011,2024,2025,2040";

struct Expected {
  std::string zone;
  long long t = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, weekday = 0, yearday = 0, daylight = 0;
  std::string abbreviation;
};

std::vector<Expected> ReadReference() {
  const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path() / "zone_reference.py";
  std::string command = "python3 '" + script.string() + "' " + kYears;
  for (const char* zone : kZones) command += std::string(" ") + zone;
  std::vector<Expected> rows;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return rows;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::istringstream in(buffer);
    Expected e;
    in >> e.zone >> e.t >> e.year >> e.month >> e.day >> e.hour >> e.minute >> e.second >> e.weekday >> e.yearday >>
        e.daylight >> e.abbreviation;
    if (in) rows.push_back(e);
  }
  pclose(pipe);
  return rows;
}

std::string Describe(const TimeFields& f, const char* name) {
  char text[128];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d wd%d yd%d dst%d %s", f.year + 1900, f.month + 1,
                f.day, f.hour, f.minute, f.second, f.weekday, f.yearday, f.daylight, name);
  return text;
}

TEST(ZonesOfTheWorld, MatchAnIndependentReaderOfTheDatabase) {
  const std::vector<Expected> rows = ReadReference();
  if (rows.empty()) GTEST_SKIP() << "python3 with zoneinfo is not there to read the database";
  std::map<std::string, int> perZone;
  {
    // Each zone in turn, then the TZ the test found, even when a check stops it.
    const lum::test::ScopedEnv tz("TZ", rows.front().zone);
    std::string current;
    for (const Expected& e : rows) {
      if (e.zone != current) {
        current = e.zone;
        setenv("TZ", current.c_str(), 1);
        SetUpTimeZone();
        ASSERT_EQ(TimeZoneSource, kZoneFromDatabase) << current;
      }
      ++perZone[e.zone];
      const TimeFields f = ToLocalFields(e.t);
      TimeFields want{};
      want.year = static_cast<SHORT>(e.year), want.month = static_cast<SHORT>(e.month);
      want.day = static_cast<SHORT>(e.day), want.hour = static_cast<SHORT>(e.hour);
      want.minute = static_cast<SHORT>(e.minute), want.second = static_cast<SHORT>(e.second);
      want.weekday = static_cast<SHORT>(e.weekday), want.yearday = static_cast<SHORT>(e.yearday);
      want.daylight = static_cast<SHORT>(e.daylight);
      const std::string actual = Describe(f, ZoneNameOf(f));
      const std::string expected = Describe(want, e.abbreviation.c_str());
      EXPECT_EQ(actual, expected) << e.zone << " at t=" << e.t;

      // The whole local reading less the zone's offset is the instant again.
      const ZoneFacts facts = ZoneFactsAt(e.t);
      std::tm local{};
      local.tm_year = f.year, local.tm_mon = f.month, local.tm_mday = f.day;
      local.tm_hour = f.hour, local.tm_min = f.minute, local.tm_sec = f.second;
      EXPECT_EQ(static_cast<long long>(timegm(&local)) - facts.utcOffset, e.t) << e.zone << " at t=" << e.t;
      EXPECT_EQ(facts.daylight != 0, e.daylight != 0) << e.zone << " at t=" << e.t;
    }
    for (const char* zone : kZones) EXPECT_GT(perZone[zone], 0) << zone << " was not read";
  }
  SetUpTimeZone();
}

}  // namespace

// The user's place: where its local date begins in the zone in force, the
// line of its day in the user's time format, and where the place comes
// from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/monitor_frames.h"
#include "display/my_place.h"
#include "display/text_line.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "render/sky_options.h"
#include "tests/support/saver_run.h"

namespace lum::test {
namespace {

const IntlSettings kDefaults = {0, 0, "/", ":", "AM", "PM"};

class MyPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TZ")) savedTz_ = old, hadTz_ = true;
    SaverInstance = platform::program_instance();
    Intl = kDefaults;
    saved_ = SkyView;
    savedHeight_ = TextLineHeight;
    TextLineHeight = 16;
  }
  void TearDown() override {
    Intl = kDefaults;
    SkyView = saved_;
    TextLineHeight = savedHeight_;
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    SetUpTimeZone();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
    SetUpTimeZone();
  }
  std::string savedTz_;
  bool hadTz_ = false;
  SkyOptions saved_{};
  SHORT savedHeight_ = 0;
};

// UTC seconds of a civil UTC time, by the host's calendar.
UtcSeconds Utc(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return static_cast<UtcSeconds>(timegm(&t));
}

// The first second whose local date, by the host's library, is that of
// `t`: found minute by minute from a day and a half before.
UtcSeconds HostDayStart(UtcSeconds t) {
  auto date = [](UtcSeconds s) {
    const std::time_t host = static_cast<std::time_t>(s);
    std::tm local{};
    localtime_r(&host, &local);
    return (local.tm_year + 1900) * 400 + local.tm_yday;
  };
  const int want = date(t);
  UtcSeconds s = t - 36 * 3600;
  while (date(s) < want) s += 60;
  while (date(s - 1) >= want) --s;
  return s;
}

struct DayCase {
  const char* zone;
  int year, month, day;  // the local date, at its noon or so (13h local)
  int utcHourOfNoon;
  double hours;          // how long the date lasts
};

TEST_F(MyPlace, LocalDatesBeginWhereTheZoneSays) {
  const DayCase cases[] = {
      {"Europe/Berlin", 2027, 1, 2, 12, 24},
      {"Europe/Berlin", 2027, 3, 28, 11, 23},
      {"Europe/Berlin", 2027, 10, 31, 12, 25},
      {"America/Santiago", 2026, 9, 6, 17, 23},     // the clocks skip midnight
      {"America/Santiago", 2027, 4, 3, 17, 25},     // and go back to 23h at midnight
      {"Australia/Lord_Howe", 2026, 10, 4, 2, 23.5},
      {"Australia/Lord_Howe", 2027, 4, 4, 2, 24.5},
      {"Pacific/Chatham", 2028, 9, 24, 0, 23},
      {"America/Sao_Paulo", 2018, 11, 4, 16, 23},   // midnight skipped
      {"Asia/Kathmandu", 2060, 1, 15, 7, 24},
      {"Pacific/Kiritimati", 2099, 12, 31, 0, 24},
      {"PST8PDT", 1996, 4, 7, 20, 23},             // the notice's form, by its rule
      {"CET-1CEST", 1996, 10, 27, 12, 25},
  };
  for (const DayCase& c : cases) {
    UseZone(c.zone);
    const UtcSeconds noon = Utc(c.year, c.month, c.day, c.utcHourOfNoon, 0);
    const TimeFields local = ToLocalFields(noon);
    ASSERT_EQ(local.day, c.day) << c.zone << ": the case's instant is not on its date";
    const UtcSeconds start = LocalDayStart(noon);
    const UtcSeconds end = LocalDayStart(start + 30 * 3600);
    EXPECT_EQ(start, HostDayStart(noon)) << c.zone << " " << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(end - start, static_cast<UtcSeconds>(c.hours * 3600))
        << c.zone << " " << c.year << "-" << c.month << "-" << c.day << ": the date's length";
  }
}

PlaceDayFacts Day(SunDayKind kind, UtcSeconds sunrise, UtcSeconds sunset, LONG daylight) {
  PlaceDayFacts f{};
  f.shown = TRUE;
  f.sun.kind = kind;
  f.sun.rises = sunrise >= 0;
  f.sun.sets = sunset >= 0;
  f.sunrise = sunrise;
  f.sunset = sunset;
  f.daylightSeconds = daylight;
  return f;
}

struct LineCase {
  const char* name;
  SHORT iTime;
  const char* sTime;
  PlaceDayFacts facts;
  BOOL withLength;
  const char* expected;
};

TEST_F(MyPlace, TheDayLineFollowsTheTimeFormat) {
  UseZone("GMT0");
  const UtcSeconds midnight = Utc(2027, 1, 2, 0, 0);
  // 07:17:04 and 15:03:45: to the nearest minute 07:17 and 15:04.
  const PlaceDayFacts berlin = Day(kSunRisesAndSets, midnight + 26224, midnight + 54225, 28001);
  const LineCase cases[] = {
      {"12-hour clock", 0, ":", berlin, TRUE, "   Sunrise 7:17 AM  Sunset 3:04 PM  Day 7:47   "},
      {"24-hour clock, full stops", 1, ".", berlin, TRUE, "   Sunrise 07.17  Sunset 15.04  Day 7.47   "},
      {"too narrow for the length", 0, ":", berlin, FALSE, "   Sunrise 7:17 AM  Sunset 3:04 PM   "},
      {"half a minute rounds up", 1, ":", Day(kSunRisesAndSets, midnight + 30, midnight + 43170, 43140), TRUE,
       "   Sunrise 00:01  Sunset 12:00  Day 11:59   "},
      {"midnight and noon on the 12-hour clock", 0, ":", Day(kSunRisesAndSets, midnight + 10, midnight + 43200, 43190),
       TRUE, "   Sunrise 12:00 AM  Sunset 12:00 PM  Day 12:00   "},
      {"polar day", 0, ":", Day(kSunUpAllDay, -1, -1, 86400), TRUE, "   No sunset  Day 24:00   "},
      {"polar day of 25 hours", 1, ":", Day(kSunUpAllDay, -1, -1, 90000), TRUE, "   No sunset  Day 25:00   "},
      {"polar night", 0, ":", Day(kSunDownAllDay, -1, -1, 0), TRUE, "   No sunrise  Day 0:00   "},
      {"polar night, too narrow", 0, ":", Day(kSunDownAllDay, -1, -1, 0), FALSE, "   No sunrise   "},
      {"the last sunrise before the polar day", 1, ":", Day(kSunRisesOnly, midnight + 7200, -1, 79200), TRUE,
       "   Sunrise 02:00  No sunset  Day 22:00   "},
      {"the last sunset before the polar night", 1, ":", Day(kSunSetsOnly, -1, midnight + 1800, 1800), TRUE,
       "   No sunrise  Sunset 00:30  Day 0:30   "},
      // The Sun sets after midnight and rises again: the hours up that date.
      {"a sunset before the sunrise", 1, ":", Day(kSunRisesAndSets, midnight + 5400, midnight + 1800, 81000), TRUE,
       "   Sunrise 01:30  Sunset 00:30  Day 22:30   "},
  };
  for (const LineCase& c : cases) {
    Intl.iTime = c.iTime;
    std::strcpy(Intl.sTime, c.sTime);
    char line[kTextLineSize];
    ComposeDayLine(line, sizeof line, c.facts, c.withLength);
    EXPECT_STREQ(line, c.expected) << c.name;
  }
}

TEST_F(MyPlace, TimesAreShownInTheLocalZone) {
  UseZone("Australia/Lord_Howe");
  // 2026-10-03T18:58:23Z is 5:58 AM at Lord Howe Island's UTC+10:30 (the
  // clocks go to +11 at 2:00 that morning: 5:58 is summer time, +11).
  const UtcSeconds rise = Utc(2026, 10, 3, 18, 58) + 23;
  const UtcSeconds set = Utc(2026, 10, 4, 7, 27) + 10;
  char line[kTextLineSize];
  ComposeDayLine(line, sizeof line, Day(kSunRisesAndSets, rise, set, static_cast<LONG>(set - rise)), TRUE);
  EXPECT_STREQ(line, "   Sunrise 5:58 AM  Sunset 6:27 PM  Day 12:29   ");
}

TEST_F(MyPlace, ThePlaceIsTheSettingsElseTheZonesElseNone) {
  UseZone("CET-1CEST");  // a zone in the notice's form names no place
  double latitude = 0, longitude = 0;
  BOOL fromZone = TRUE;
  SkyView = SkyOptions{0, 0, 0, 1, TRUE, -33.4489, -70.6693};
  ASSERT_TRUE(FindMyPlace(&latitude, &longitude, &fromZone));
  EXPECT_EQ(latitude, -33.4489);
  EXPECT_EQ(longitude, -70.6693);
  EXPECT_FALSE(fromZone);
  EXPECT_EQ(DayLineRoom(), 16);

  SkyView = SkyOptions{0, 0, 0, 0, TRUE, -33.4489, -70.6693};
  EXPECT_FALSE(FindMyPlace(&latitude, &longitude, &fromZone)) << "MyPlace off";
  EXPECT_EQ(DayLineRoom(), 0) << "MyPlace off";

  SkyView = SkyOptions{0, 0, 0, 1, FALSE, 0, 0};
  EXPECT_FALSE(FindMyPlace(&latitude, &longitude, &fromZone)) << "no place given, and the zone names none";
  EXPECT_EQ(DayLineRoom(), 0) << "no place given, and the zone names none";

  // A zone of the database: its place is the one the zone service names,
  // whenever it names one.
  for (const char* zone : {"Europe/Berlin", "America/Santiago", "Etc/UTC"}) {
    UseZone(zone);
    double north = 0, east = 0;
    const BOOL named = LumGetTimeZonePlace(&north, &east);
    latitude = longitude = 999;
    EXPECT_EQ(FindMyPlace(&latitude, &longitude, &fromZone), named) << zone;
    if (named) {
      EXPECT_EQ(latitude, north) << zone;
      EXPECT_EQ(longitude, east) << zone;
      EXPECT_TRUE(fromZone) << zone;
    }
  }
}

// The place's day is every monitor's: one computation for each minute and
// place, whatever the monitors, while each monitor keeps its own mark.
TEST(PlaceDay, IsComputedOnceForEachMinuteAndPlace) {
  SaverSetup setup;
  setup.width = 1280;
  setup.options = "StartupScreen=0\nMyPlace=1\nPlaceLatitude=52.52\nPlaceLongitude=13.405\n";
  setup.monitors = {{0, 0, 640, 480}, {640, 0, 1280, 480}};
  setup.start_tick_ms = 4242;
  SaverRun run(setup);  // 11:59:50; full frames on ticks 2 and 10
  const LONG start = PlaceDaysComputed;
  ASSERT_EQ(run.run_until([] { return RememberedMinute != -1; }, 3), 2);
  EXPECT_EQ(PlaceDaysComputed - start, 1) << "the first minute's frames on two monitors";
  SHORT marks[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    EnterMonitorFrame(i);
    EXPECT_TRUE(LastPlaceDay.shown) << "monitor " << i;
    marks[i] = LastPlaceDay.markX;
    LeaveMonitorFrames();
  }
  EXPECT_LT(marks[0], 640) << "monitor 0's mark on its own map";
  EXPECT_GE(marks[1], 640) << "monitor 1's mark on its own map";
  EXPECT_EQ(LastPlaceDay.year, 2026);
  run.run_to_tick(9);
  EXPECT_EQ(PlaceDaysComputed - start, 1) << "the ticks of the same minute draw only the time";
  run.run_to_tick(10);
  EXPECT_EQ(PlaceDaysComputed - start, 2) << "the next minute's frames on two monitors";

  // Another place within the minute is computed anew, and only once.
  HDC dc = GetDC(run.window());
  const UtcSeconds now = LastPlaceDay.dayStart + 12 * 3600;
  const SkyOptions saved = SkyView;
  SkyView.PlaceLatitude = -33.4489;
  DrawMyPlace(dc, Placement, now);
  DrawMyPlace(dc, Placement, now + 10);
  EXPECT_EQ(PlaceDaysComputed - start, 3) << "another place, twice in one minute";
  EXPECT_EQ(LastPlaceDay.latitude, -33.4489);
  DrawMyPlace(dc, Placement, now + 60);
  EXPECT_EQ(PlaceDaysComputed - start, 4) << "the place's next minute";
  SkyView = saved;
  ReleaseDC(run.window(), dc);
}

}  // namespace
}  // namespace lum::test

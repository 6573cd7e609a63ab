/*
 * Checks the conversion of UTC seconds into calendar fields, the daylight rule of each year and
 * the local time of the zone that TZ names. Expected values come from hand-written tables or from
 * the host C library, which serves as an independent reference. Cases that depend on a zone run in
 * a fixture, since TZ and the installed backend belong to the whole process: the variable is set
 * first, then SetUpTimeZone is called, and only then is anything converted. Results follow the
 * conventions of std::tm, with years counted from 1900 and months from 0, while the helpers take
 * ordinary years and months from 1.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "display/clock.h"
#include "platform/backend/backend.h"
#include "tests/support/case_name.h"

namespace {

using lum::platform::Backend;
using lum::platform::WallClockReading;

// A UTC clock that answers each read with the next of a list of readings.
class ScriptedClock : public Backend {
 public:
  // The list must hold at least one reading: with none, size() - 1 wraps round and the read goes
  // out of bounds.
  explicit ScriptedClock(std::vector<WallClockReading> readings) : readings_(std::move(readings)) {}
  WallClockReading read_utc_clock() override {
    // Once the list is used up the last reading repeats, so a list of one gives a clock that
    // stands still however often it is read.
    const WallClockReading r = readings_[next_ < readings_.size() ? next_ : readings_.size() - 1];
    ++next_;
    return r;
  }
 private:
  std::vector<WallClockReading> readings_;
  std::size_t next_ = 0;
};

// Puts each case in Pacific time at first and restores the process afterwards, so that no zone or
// scripted clock leaks into the next test.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied because setenv may invalidate the pointer getenv returned. The flag
    // keeps a TZ that was unset apart from one that was set but empty.
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    UseTz("PST8PDT");
  }
  void TearDown() override {
    lum::platform::install_backend(nullptr);
    // The variable is restored before SetUpTimeZone runs, so that the zone set up again is that of
    // the surrounding process and not the test's.
    if (had_) setenv("TZ", saved_.c_str(), 1); else unsetenv("TZ");
    SetUpTimeZone();
  }
  static void UseTz(const char* tz) {
    setenv("TZ", tz, 1);
    SetUpTimeZone();
  }
  // The present instant from a UTC clock that reads `utc`.
  static UtcSeconds ReadAt(WallClockReading utc) {
    // The scripted clock stays installed after the return, until the next call replaces it or
    // TearDown removes it.
    lum::platform::install_backend(std::make_unique<ScriptedClock>(std::vector{utc}));
    return CurrentUtcSeconds();
  }
  // Takes the month from 1, as a clock reading has it; the fields not named here keep their
  // defaults.
  static WallClockReading Reading(int y, int mo, int d, int h, int mi, int s) {
    WallClockReading r;
    r.year = y, r.month = mo, r.day = d, r.hour = h, r.minute = mi, r.second = s;
    return r;
  }
 private:
  std::string saved_;
  bool had_ = false;
};

// Seconds of a UTC date by the host C library, as an independent reference.
UtcSeconds HostUtc(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
  // timegm takes the fields as UTC whatever TZ says, so the reference holds under every zone a
  // test sets.
  return timegm(&t);
}

// Local standard-time fields for IsDaylightTime: a UTC breakdown of the
// wall-clock reading itself.
TimeFields StandardFields(int y, int mo, int d, int h, int mi = 0) {
  // Going through ToUtcFields fills in the weekday and the day of the year as well, so a fault
  // there can also show up in the daylight table.
  return ToUtcFields(HostUtc(y, mo, d, h, mi, 0));
}

// The hour is in standard time all year. The autumn change therefore stands at 01:00 in the table:
// 02:00 daylight time is 01:00 standard.
struct DaylightCase {
  const char* name;
  int year, month, day, hour, minute;
  bool daylight;
};

// Changeovers are mostly pinned from both sides. In 1986 daylight time starts on the last Sunday
// of April, so the 26th and the 27th at 01:59 are standard and the 27th at 02:00 is daylight. From
// 1987 the first Sunday of April counts, and from 2007 the second Sunday of March and the first of
// November.
const DaylightCase kDaylightCases[] = {
    {"before 1967", 1966, 7, 1, 12, 0, false},
    {"1967 summer", 1967, 7, 1, 12, 0, true},
    {"March before 2007", 1995, 3, 31, 12, 0, false},
    {"May", 1995, 5, 1, 0, 0, true},
    {"November before 2007", 1995, 11, 1, 12, 0, false},
    {"1986 April: Saturday before the last Sunday", 1986, 4, 26, 12, 0, false},
    {"1986 April changeover Sunday 01:59", 1986, 4, 27, 1, 59, false},
    {"1986 April changeover Sunday 02:00", 1986, 4, 27, 2, 0, true},
    {"1986 October changeover Sunday 00:59", 1986, 10, 26, 0, 59, true},
    {"1986 October changeover Sunday 01:00", 1986, 10, 26, 1, 0, false},
    {"1987 April 5 02:00", 1987, 4, 5, 2, 0, true},
    {"1987 April 4", 1987, 4, 4, 23, 0, false},
    {"1987 October 25 00:59", 1987, 10, 25, 0, 59, true},
    {"1987 October 25 01:00", 1987, 10, 25, 1, 0, false},
    {"1995 April 2 02:00", 1995, 4, 2, 2, 0, true},
    {"1995 October 29 01:00", 1995, 10, 29, 1, 0, false},
    {"1996 (leap) April 7 01:59", 1996, 4, 7, 1, 59, false},
    {"1996 (leap) April 7 02:00", 1996, 4, 7, 2, 0, true},
    {"1996 (leap) October 27 00:00", 1996, 10, 27, 0, 0, true},
    {"1996 (leap) October 27 01:00", 1996, 10, 27, 1, 0, false},
    {"2006 April 2 02:00, old rule's last year", 2006, 4, 2, 2, 0, true},
    {"2006 October 29 01:00", 2006, 10, 29, 1, 0, false},
    {"2007 March 11 01:59", 2007, 3, 11, 1, 59, false},
    {"2007 March 11 02:00, second Sunday of March", 2007, 3, 11, 2, 0, true},
    {"2007 April 1, daylight under the new rule", 2007, 4, 1, 12, 0, true},
    {"2007 October 30, daylight under the new rule", 2007, 10, 30, 12, 0, true},
    {"2007 November 4 00:59", 2007, 11, 4, 0, 59, true},
    {"2007 November 4 01:00, first Sunday of November", 2007, 11, 4, 1, 0, false},
    {"2024 (leap) March 10 02:00", 2024, 3, 10, 2, 0, true},
    {"2024 (leap) March 9", 2024, 3, 9, 23, 0, false},
    {"2024 (leap) November 3 01:00", 2024, 11, 3, 1, 0, false},
    {"2026 November 1 00:30", 2026, 11, 1, 0, 30, true},
    {"2026 December", 2026, 12, 21, 12, 0, false},
    {"2040 March 11 02:00, past 2038", 2040, 3, 11, 2, 0, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DaylightCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DaylightCase& c, std::ostream* os) { *os << c.name; }

class DaylightTable : public ::testing::TestWithParam<DaylightCase> {};

TEST_P(DaylightTable, FollowsTheRuleOfItsYear) {
  const DaylightCase& c = GetParam();
  EXPECT_EQ(IsDaylightTime(StandardFields(c.year, c.month, c.day, c.hour, c.minute)) != 0, c.daylight)
      << c.name << ": " << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
}

INSTANTIATE_TEST_SUITE_P(Cases, DaylightTable, ::testing::ValuesIn(kDaylightCases),
                         lum::test::ByCaseName{});

TEST(UtcFields, MatchTheHostCalendarFrom1901ToFebruary2100) {
  // Runs from 1 January 1901 to the last second of 28 February 2100. The step of 37 days, 1 hour,
  // 1 minute and 11 seconds shifts date, weekday and time of day together. The last sample falls
  // on 31 January 2100, so the very end is left to the test of the calendar's ends.
  for (UtcSeconds t = -2177452800LL; t <= 4107542399LL; t += 86400LL * 37 + 3671) {
    std::time_t host = static_cast<std::time_t>(t);
    std::tm ref{};
    gmtime_r(&host, &ref);
    const TimeFields f = ToUtcFields(t);
    // ASSERT stops at the first instant that differs, where EXPECT could report hundreds.
    ASSERT_EQ(f.year, ref.tm_year) << "t=" << t;
    ASSERT_EQ(f.month, ref.tm_mon) << "t=" << t;
    ASSERT_EQ(f.day, ref.tm_mday) << "t=" << t;
    ASSERT_EQ(f.hour, ref.tm_hour) << "t=" << t;
    ASSERT_EQ(f.minute, ref.tm_min) << "t=" << t;
    ASSERT_EQ(f.second, ref.tm_sec) << "t=" << t;
    ASSERT_EQ(f.weekday, ref.tm_wday) << "t=" << t;
    ASSERT_EQ(f.yearday, ref.tm_yday) << "t=" << t;
    ASSERT_EQ(f.daylight, 0) << "t=" << t;
  }
}

TEST(UtcFields, KnownInstants) {
  const TimeFields epoch = ToUtcFields(0);
  EXPECT_EQ(epoch.year, 70);
  EXPECT_EQ(epoch.weekday, 4);  // a Thursday
  // The largest signed 32-bit count is 03:14:07; a wrapped value would land in 1901 instead of
  // year 138.
  const TimeFields after2038 = ToUtcFields(HostUtc(2038, 1, 19, 3, 14, 8));  // one past the 32-bit end
  EXPECT_EQ(after2038.year, 138);
  EXPECT_EQ(after2038.second, 8);
  const TimeFields leapDay = ToUtcFields(HostUtc(2000, 2, 29, 0, 0, 0));
  EXPECT_EQ(leapDay.month, 1);
  EXPECT_EQ(leapDay.day, 29);
  // Counted from 0: the 31 days of January and 28 of February come before it.
  EXPECT_EQ(leapDay.yearday, 59);
}

TEST(UtcFields, InstantsOutsideTheCalendarAreTakenAtItsEnds) {
  EXPECT_EQ(ToUtcFields(INT64_MIN).year, 1);
  const TimeFields last = ToUtcFields(INT64_MAX);
  EXPECT_EQ(last.year, 200);
  EXPECT_EQ(last.month, 1);
  EXPECT_EQ(last.day, 28) << "2100 is no leap year: the four-year rule ends with its February";
  // This is the first second past the calendar, so it is held at 28 February rather than becoming
  // the 1st or a 29th.
  EXPECT_EQ(ToUtcFields(HostUtc(2100, 3, 1, 0, 0, 0)).day, 28);
}

// The saver's last instant, the end of 2099 in UTC, is already the next
// year in zones east of Greenwich: its clock goes on into 2100 there.
TEST_F(ClockTest, EastZonesGoOnIntoTheYear2100) {
  struct Case {
    const char* zone;
    UtcSeconds t;
    int year, month, day, hour, minute, second, weekday;
  };
  // Tokyo is nine hours ahead, so 15:00 UTC is its midnight and opens year 200, month 0. In a TZ
  // string the sign counts westward, which makes JST-9 the same offset. Kiritimati, fourteen hours
  // ahead, reaches 13:59:59 on the new day.
  const Case cases[] = {
      {"Asia/Tokyo", HostUtc(2099, 12, 31, 14, 59, 59), 199, 11, 31, 23, 59, 59, 4},
      {"Asia/Tokyo", HostUtc(2099, 12, 31, 15, 0, 0), 200, 0, 1, 0, 0, 0, 5},
      {"Asia/Tokyo", HostUtc(2099, 12, 31, 23, 59, 59), 200, 0, 1, 8, 59, 59, 5},
      {"JST-9", HostUtc(2099, 12, 31, 15, 0, 1), 200, 0, 1, 0, 0, 1, 5},
      {"Pacific/Kiritimati", HostUtc(2099, 12, 31, 23, 59, 59), 200, 0, 1, 13, 59, 59, 5},
  };
  for (const Case& c : cases) {
    UseTz(c.zone);
    const TimeFields f = ToLocalFields(c.t);
    // Both sides are compared as one text, so a failure shows the whole date and not a single
    // field.
    const std::string got = std::to_string(f.year) + "/" + std::to_string(f.month) + "/" + std::to_string(f.day) +
                            " " + std::to_string(f.hour) + ":" + std::to_string(f.minute) + ":" +
                            std::to_string(f.second) + " weekday " + std::to_string(f.weekday);
    const std::string want = std::to_string(c.year) + "/" + std::to_string(c.month) + "/" + std::to_string(c.day) +
                             " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                             std::to_string(c.second) + " weekday " + std::to_string(c.weekday);
    EXPECT_EQ(got, want) << c.zone << " at t=" << c.t;
  }
}

TEST_F(ClockTest, PacificSummerNoonIsSevenUtc) {
  const UtcSeconds t = ReadAt(Reading(1995, 7, 1, 19, 0, 0));
  EXPECT_EQ(t, HostUtc(1995, 7, 1, 19, 0, 0));
  const TimeFields local = ToLocalFields(t);
  // Pacific standard time is eight hours behind UTC and daylight time gives one back: 19 - 8 + 1 =
  // 12.
  EXPECT_EQ(local.hour, 12);
  EXPECT_EQ(local.daylight, 1);
}

TEST_F(ClockTest, ChangeoverHoursAsShown) {
  // April 1996 changeover Sunday: 02:00 standard shows as 03:00 daylight.
  UseTz("PST8PDT");
  // The local standard reading is taken as UTC and moved by the zone's eight hours (28800
  // seconds), which gives 10:00 UTC.
  const UtcSeconds atTwo = HostUtc(1996, 4, 7, 2, 0, 0) + 28800;
  EXPECT_EQ(ToLocalFields(atTwo).hour, 3);
  EXPECT_EQ(ToLocalFields(atTwo).daylight, 1);
  EXPECT_EQ(ToLocalFields(atTwo - 60).hour, 1);
  EXPECT_EQ(ToLocalFields(atTwo - 60).daylight, 0);
  // October: 00:59 standard shows as 01:59 daylight, 01:00 standard is standard.
  const UtcSeconds atOne = HostUtc(1996, 10, 27, 1, 0, 0) + 28800;
  EXPECT_EQ(ToLocalFields(atOne - 60).hour, 1);
  EXPECT_EQ(ToLocalFields(atOne - 60).minute, 59);
  EXPECT_EQ(ToLocalFields(atOne - 60).daylight, 1);
  // The hour reads 1 on both sides of the autumn change, so only the daylight flag tells the two
  // apart.
  EXPECT_EQ(ToLocalFields(atOne).hour, 1);
  EXPECT_EQ(ToLocalFields(atOne).daylight, 0);
}

TEST_F(ClockTest, EastZonesChangeAtTwoLocalTime) {
  UseTz("CET-1CEST");
  // 5 April 1987 is the first Sunday of April, the United States date: the zone's offset moves the
  // instant, but the rule stays the same.
  const UtcSeconds atTwoStandard = HostUtc(1987, 4, 5, 1, 0, 0);  // 02:00 CET
  EXPECT_EQ(ToLocalFields(atTwoStandard - 60).hour, 1);
  EXPECT_EQ(ToLocalFields(atTwoStandard).hour, 3);
  EXPECT_EQ(ToLocalFields(atTwoStandard).daylight, 1);
}

TEST_F(ClockTest, ReadingAfter2038DoesNotWrap) {
  UseTz("GMT0");
  EXPECT_EQ(ReadAt(Reading(2040, 6, 1, 10, 30, 0)), HostUtc(2040, 6, 1, 10, 30, 0));
}

// The host C library applies the United States rules of each year to a TZ
// of this form, so both must agree from 1987 to 2099. (For zones east of
// Greenwich it changes at New York's instant rather than at 2:00 local time,
// so those are left out here; the daylight table above pins them.)
TEST_F(ClockTest, LocalFieldsAgreeWithTheHostLibrary) {
  // The last two name no daylight zone, so their flag must stay 0 all year. That is why IST,
  // though east of Greenwich, can be compared here; it also covers an offset that is not a whole
  // hour.
  for (const char* zone : {"PST8PDT", "EST5EDT", "MST7MDT", "GMT0", "IST-5:30"}) {
    UseTz(zone);
    // localtime_r is not required to look at TZ again, so the host library has to be told of the
    // change.
    tzset();
    // Steps of seven and a half hours pass through sixteen different times of day every five days,
    // so the samples do not stick to the same hours.
    for (UtcSeconds t = HostUtc(1987, 1, 1, 0, 0, 0); t < HostUtc(2099, 12, 31, 0, 0, 0); t += 3600 * 7 + 1800) {
      std::time_t host = static_cast<std::time_t>(t);
      std::tm ref{};
      localtime_r(&host, &ref);
      const TimeFields f = ToLocalFields(t);
      ASSERT_EQ(f.hour, ref.tm_hour) << zone << " t=" << t;
      ASSERT_EQ(f.minute, ref.tm_min) << zone << " t=" << t;
      ASSERT_EQ(f.day, ref.tm_mday) << zone << " t=" << t;
      // tm_isdst is negative when the library does not know, which counts as standard time here.
      ASSERT_EQ(f.daylight, ref.tm_isdst > 0 ? 1 : 0) << zone << " t=" << t;
    }
  }
}

}  // namespace

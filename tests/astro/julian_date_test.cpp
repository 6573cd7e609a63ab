/*
 * Checks date conversion, sidereal time and angle reduction in two ways: tables of named cases fix
 * single values, and sweeps over long ranges fix rules such as one day per midnight or a half-open
 * result range. The sidereal tests take Julian dates directly, so they do not depend on the civil
 * conversion. One of them does use ReduceAngle to take a difference across the 24-hour wrap, so an
 * error in that function can show up there too.
 */
#include "astro/julian_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

struct CivilCase {
  const char* name;
  std::int32_t year;
  std::int16_t month;  // 0-11
  std::int16_t day;
  std::int16_t hour;
  std::int16_t minute;
  std::int16_t second;
  double expected;
  double tolerance;  // half a unit of the last printed digit
};

// The October 1582 rows pin the calendar switch between the 4th and the 5th. The 4th gives
// 2299159.5, while the 5th, counted as Gregorian, gives 2299150.5, nine days lower; the 15th comes
// one day after the 4th.
const CivilCase kCivilCases[] = {
    {"J2000 noon", 2000, 0, 1, 12, 0, 0, 2451545.0, 5e-10},
    {"Unix epoch", 1970, 0, 1, 0, 0, 0, 2440587.5, 5e-10},
    {"last second of 1999", 1999, 11, 31, 23, 59, 59, 2451544.499988426, 5e-10},
    {"1987 April 10 19:21", 1987, 3, 10, 19, 21, 0, 2446896.30625, 5e-6},
    {"1992 April 12", 1992, 3, 12, 0, 0, 0, 2448724.5, 5e-10},
    {"leap day 2000, month 14 of 1999", 2000, 1, 29, 0, 0, 0, 2451603.5, 5e-10},
    {"1582 October 4, last Julian day", 1582, 9, 4, 0, 0, 0, 2299159.5, 5e-10},
    {"1582 October 15, first Gregorian day", 1582, 9, 15, 0, 0, 0, 2299160.5, 5e-10},
    {"1582 October 5, taken as Gregorian", 1582, 9, 5, 0, 0, 0, 2299150.5, 5e-10},
    {"1600 January 1", 1600, 0, 1, 0, 0, 0, 2305447.5, 5e-10},
};

TEST(JulianDateFromCivil, GivesThePublishedDates) {
  for (const CivilCase& c : kCivilCases) {
    const JulianDate jd = JulianDateFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
    // Doubles near 2.45 million lie 2^-31, about 4.7e-10, apart, so a tolerance of 5e-10 admits a
    // result one step off but not two.
    EXPECT_NEAR(jd, c.expected, c.tolerance)
        << c.name << ": " << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
        << c.minute << ":" << c.second;
  }
}

TEST(JulianDateFromCivil, CountsEveryDayAcrossYearAndMonthEnds) {
  // Consecutive civil days are consecutive Julian days, from 1901 to 2099,
  // through every month end and leap day.
  static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 11 is December, so the seed is the day before 1901 January 1 and the first comparison
  // already crosses a year end.
  double previous = JulianDateFromCivil(1900, 11, 31, 0, 0, 0);
  for (int year = 1901; year <= 2099; ++year) {
    for (int month = 0; month < 12; ++month) {
      int days = kMonthDays[month];
      // Divisibility by 4 is enough here: 2000 is a leap year, and the exceptions 1900 and 2100
      // fall outside the loop.
      if (month == 1 && year % 4 == 0) {
        days = 29;
      }
      for (int day = 1; day <= days; ++day) {
        const double jd = JulianDateFromCivil(year, static_cast<std::int16_t>(month),
                                              static_cast<std::int16_t>(day), 0, 0, 0);
        // Midnights end in .5, which a double holds exactly at this size, so equality needs no
        // tolerance.
        ASSERT_EQ(jd, previous + 1) << year << "-" << month + 1 << "-" << day;
        previous = jd;
      }
    }
  }
}

TEST(JulianDateFromBrokenDownTime, ReadsOnlyTheSixDateAndTimeFields) {
  // 1987 April 10, 19:21:00 UTC; the weekday, day of the year and daylight
  // flag hold nonsense and must not matter.
  TimeFields fields{};
  fields.second = 0;
  fields.minute = 21;
  fields.hour = 19;
  fields.day = 10;
  fields.month = 3;
  // Years count from 1900 and months from 0: 87 with month 3 is April 1987, and 100 with month 0
  // below is January 2000.
  fields.year = 87;
  fields.weekday = 6;
  fields.yearday = 300;
  fields.daylight = 1;
  EXPECT_NEAR(JulianDateFromBrokenDownTime(fields), 2446896.30625, 5e-6);

  // The second and the three nonsense fields keep their values from above. Noon falls on a whole
  // Julian day, hence the exact comparison.
  fields.year = 100;
  fields.month = 0;
  fields.day = 1;
  fields.hour = 12;
  fields.minute = 0;
  EXPECT_EQ(JulianDateFromBrokenDownTime(fields), 2451545.0);
}

struct SiderealCase {
  const char* name;
  JulianDate jd;
  double expectedHours;
};

TEST(GreenwichSiderealTime, GivesThePublishedHours) {
  const SiderealCase cases[] = {
      {"1987 April 10 19:21 UT", 2446896.30625, 8.5825067},
      {"J2000 noon", 2451545.0, 18.6973534},
      {"Unix epoch, 0h", 2440587.5, 6.6819616},
  };
  for (const SiderealCase& c : cases) {
    // The tolerance of 5e-8 hours is about 0.18 milliseconds of sidereal time.
    EXPECT_NEAR(GreenwichSiderealTime(c.jd), c.expectedHours, 5e-8)
        << c.name << " at JD " << c.jd;
  }
}

TEST(GreenwichSiderealTime, AddsNoTimeOfDayAtZeroHours) {
  // From one 0h UT to the next the sidereal time at 0h advances by
  // 2400.051262 / 36525 hours, with nothing added for the time of day.
  const double dailyAdvance = 2400.051262 / 36525;
  // At about 0.0657 hours a day, 400 days add up to some 26 hours, so the sweep passes the 24-hour
  // wrap at least once.
  for (int day = 0; day < 400; ++day) {
    const JulianDate midnight = 2451544.5 + day;
    // On the day of the wrap the plain difference is about -23.93; reducing it by 24 brings back
    // 0.0657.
    const double advance =
        ReduceAngle(GreenwichSiderealTime(midnight + 1) - GreenwichSiderealTime(midnight), 24);
    EXPECT_NEAR(advance, dailyAdvance, 1e-6) << "from JD " << midnight;
  }
}

TEST(GreenwichSiderealTime, StaysWithinTheDay) {
  // The step has a fractional part, so the time of day varies too; the sweep reaches about 5000
  // years either side of J2000.
  for (int i = -2000; i <= 2000; ++i) {
    const JulianDate jd = 2451545.0 + i * 917.3137;
    const double hours = GreenwichSiderealTime(jd);
    EXPECT_GE(hours, 0.0) << "JD " << jd;
    EXPECT_LT(hours, 24.0) << "JD " << jd;
  }
}

struct ReduceCase {
  const char* name;
  double value;
  double period;
  double expected;
};

TEST(ReduceAngle, BringsValuesIntoThePeriod) {
  const ReduceCase cases[] = {
      {"-30 degrees", -30, 360, 330},
      {"720 degrees", 720, 360, 0},
      {"25.5 hours", 25.5, 24, 1.5},
      {"3 pi radians", 3 * 3.141592653589793, kRadiansPerTurn, 3.141592653589793},
      // x - 360 floor(x / 360) is exactly 360 for a tiny negative x; the
      // range is half-open, so such a value comes back as 0.
      {"a hair below 0 degrees", -1e-20, 360, 0},
  };
  for (const ReduceCase& c : cases) {
    // The comparison is not circular: where 0 is expected, a result left at 360 fails.
    EXPECT_NEAR(ReduceAngle(c.value, c.period), c.expected, 1e-12)
        << c.name << ": ReduceAngle(" << c.value << ", " << c.period << ")";
  }
}

TEST(ReduceAngle, NeverLeavesTheHalfOpenRange) {
  // Values on both sides of multiples of the period, where the product with
  // the reciprocal rounds.
  for (double period : {kDegreesPerTurn, kHoursPerDay, kRadiansPerTurn}) {
    for (int k = -50; k <= 50; ++k) {
      // For k = 0 the neighbours are the smallest doubles either side of zero. Adding a period to
      // the negative one rounds to the period itself, which the strict upper bound rejects.
      for (double value : {std::nextafter(k * period, -1e300), k * period,
                           std::nextafter(k * period, 1e300)}) {
        const double reduced = ReduceAngle(value, period);
        EXPECT_GE(reduced, 0.0) << value << " over " << period;
        EXPECT_LT(reduced, period) << value << " over " << period;
      }
    }
  }
}

}  // namespace

// Sunrise and sunset over a stretch of time at a place, against PyEphem's
// risings and settings of the Sun's upper limb (horizon -0:34, no
// refraction of its own), and the kinds of day at the poles and at the
// stretch's ends.
#include "astro/sun_rise_set.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/sun_position.h"

namespace {

const double kMinute = 1.0 / 1440;
const double kHour = 1.0 / 24;

// 2027 January 1, 23h UTC: midnight of 2 January in Berlin.
const JulianDate kBerlinMidnight = 2461407.4583333335;
const double kBerlinLatitude = 52.52;
const double kBerlinLongitude = 13.405;
// PyEphem's, for Berlin: 2 January 07:17:02 and 15:03:43, 3 January 07:16:50.
const JulianDate kBerlinRise = 2461407.803498633;
const JulianDate kBerlinSet = 2461408.1275834166;
const JulianDate kBerlinNextRise = 2461408.803360287;

struct DayCase {
  const char* name;
  double latitude;
  double longitude;
  JulianDate start;
  JulianDate end;
  SunDayKind kind;
  JulianDate sunrise;  // 0: none expected
  JulianDate sunset;   // 0: none expected
  double daylight;     // days
};

const DayCase kDays[] = {
    {"Berlin, 2 January", kBerlinLatitude, kBerlinLongitude, kBerlinMidnight, kBerlinMidnight + 1, kSunRisesAndSets,
     kBerlinRise, kBerlinSet, kBerlinSet - kBerlinRise},
    {"Berlin, the morning only", kBerlinLatitude, kBerlinLongitude, kBerlinMidnight, kBerlinMidnight + 0.5,
     kSunRisesOnly, kBerlinRise, 0, kBerlinMidnight + 0.5 - kBerlinRise},
    {"Berlin, the afternoon and evening only", kBerlinLatitude, kBerlinLongitude, kBerlinMidnight + 0.5,
     kBerlinMidnight + 1, kSunSetsOnly, 0, kBerlinSet, kBerlinSet - (kBerlinMidnight + 0.5)},
    // The sunset comes first: the one shown is the first after the sunrise,
    // and there is none, so the day's first.
    {"Berlin, noon to noon", kBerlinLatitude, kBerlinLongitude, kBerlinMidnight + 0.5, kBerlinMidnight + 1.5,
     kSunRisesAndSets, kBerlinNextRise, kBerlinSet,
     (kBerlinSet - (kBerlinMidnight + 0.5)) + (kBerlinMidnight + 1.5 - kBerlinNextRise)},
    // PyEphem's: 06:04:16 and 18:10:47 UTC.
    {"the equator at Greenwich, 20 March 2027", 0.0, 0.0, 2461484.5, 2461485.5, kSunRisesAndSets, 2461484.7529682233,
     2461485.257486207, 2461485.257486207 - 2461484.7529682233},
    // PyEphem's: 18:41:06 UTC on the 21st and 09:05:55 UTC, local midnight
    // at 13h UTC in summer time.
    {"Sydney, 22 December 2026", -33.8688, 151.2093, 2461396.0416666665, 2461397.0416666665, kSunRisesAndSets,
     2461396.278545181, 2461396.8791118935, 2461396.8791118935 - 2461396.278545181},
    {"the North Pole in June, a 25-hour day", 90.0, 0.0, 2461577.5, 2461577.5 + 25 * kHour, kSunUpAllDay, 0, 0,
     25 * kHour},
    {"the South Pole in June, a 23-hour day", -90.0, 0.0, 2461577.5, 2461577.5 + 23 * kHour, kSunDownAllDay, 0, 0, 0},
    {"Tromso in December", 69.6492, 18.9553, 2461389.4583333335, 2461390.4583333335, kSunDownAllDay, 0, 0, 0},
    {"Tromso in June", 69.6492, 18.9553, 2461577.4166666665, 2461578.4166666665, kSunUpAllDay, 0, 0, 1.0},
};

TEST(ComputeSunDay, FindsEachDaysSunriseAndSunset) {
  for (const DayCase& c : kDays) {
    const SunDay day = ComputeSunDay(c.start, c.end, c.latitude, c.longitude);
    EXPECT_EQ(day.kind, c.kind) << c.name;
    EXPECT_EQ(day.rises, c.sunrise != 0) << c.name;
    EXPECT_EQ(day.sets, c.sunset != 0) << c.name;
    if (c.sunrise != 0 && day.rises) {
      EXPECT_NEAR(day.sunrise, c.sunrise, kMinute) << c.name << ": sunrise " << (day.sunrise - c.sunrise) * 86400
                                                    << " s from PyEphem's";
    }
    if (c.sunset != 0 && day.sets) {
      EXPECT_NEAR(day.sunset, c.sunset, kMinute) << c.name << ": sunset " << (day.sunset - c.sunset) * 86400
                                                  << " s from PyEphem's";
    }
    EXPECT_NEAR(day.daylight, c.daylight, 2 * kMinute) << c.name << ": daylight in days";
  }
}

TEST(ComputeSunDay, SunriseAndSunsetStandAtTheSunriseAltitude) {
  for (const DayCase& c : kDays) {
    const SunDay day = ComputeSunDay(c.start, c.end, c.latitude, c.longitude);
    if (day.rises) {
      EXPECT_NEAR(SunAltitude(day.sunrise, c.latitude, c.longitude), kSunriseAltitude, 1e-4) << c.name << ": sunrise";
    }
    if (day.sets) {
      EXPECT_NEAR(SunAltitude(day.sunset, c.latitude, c.longitude), kSunriseAltitude, 1e-4) << c.name << ": sunset";
    }
  }
}

TEST(ComputeSunDay, EventsLieInTheDay) {
  // Places on every tenth parallel, days through a year.
  for (int latitude = -80; latitude <= 80; latitude += 10) {
    for (int d = 0; d < 365; d += 7) {
      const JulianDate start = 2461406.5 + d;
      const SunDay day = ComputeSunDay(start, start + 1, latitude, 33.3);
      if (day.rises) {
        EXPECT_GE(day.sunrise, start) << "latitude " << latitude << ", day " << d;
        EXPECT_LT(day.sunrise, start + 1) << "latitude " << latitude << ", day " << d;
      }
      if (day.sets) {
        EXPECT_GE(day.sunset, start) << "latitude " << latitude << ", day " << d;
        EXPECT_LT(day.sunset, start + 1) << "latitude " << latitude << ", day " << d;
      }
      EXPECT_GE(day.daylight, 0.0) << "latitude " << latitude << ", day " << d;
      EXPECT_LE(day.daylight, 1.0) << "latitude " << latitude << ", day " << d;
    }
  }
}

TEST(SunAltitude, IsTheSunsHeightAboveTheHorizon) {
  const JulianDate jds[] = {2461485.0, 2461577.5, 2451545.0, 2488068.25};
  for (JulianDate jd : jds) {
    double rightAscension = 0;
    double declination = 0;
    ComputeSunPosition(jd, rightAscension, declination);
    const double underTheSun = rightAscension - 15 * GreenwichSiderealTime(jd);
    EXPECT_NEAR(SunAltitude(jd, declination, underTheSun), 90.0, 1e-5) << "under the Sun at JD " << jd;
    EXPECT_NEAR(SunAltitude(jd, 0.0, underTheSun + 90), 0.0, 1e-9) << "a quarter turn west at JD " << jd;
    EXPECT_NEAR(SunAltitude(jd, -declination, underTheSun + 180), -90.0, 1e-5) << "the far side at JD " << jd;
  }
}

}  // namespace

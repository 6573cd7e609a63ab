/*
 * Converts civil dates to Julian dates, and Julian dates to Greenwich sidereal time.
 * JulianDateFromBrokenDownTime completes the year and hands the fields to JulianDateFromCivil;
 * GreenwichSiderealTime splits the resulting number at midnight and has ReduceAngle wrap the
 * hours. No state is kept, so calls may come in any order.
 */
#include "astro/julian_date.h"

#include <cmath>

double ReduceAngle(double value, double period) {
  double reduced = value - period * std::floor(value * (1.0 / period));
  if (reduced < 0.0) {
    reduced += period;
  }
  if (reduced >= period) {
    reduced = 0.0;
  }
  return reduced;
}

namespace {

// Before 5 October 1582 (tested on the date as given) the Julian calendar.
bool IsJulianCalendarDate(std::int32_t year, std::int16_t month, std::int16_t day) {
  if (year != 1582) {
    return year < 1582;
  }
  return month < 9 || (month == 9 && day < 5);
}

}  // namespace

JulianDate JulianDateFromCivil(std::int32_t year, std::int16_t month, std::int16_t day,
                               std::int16_t hour, std::int16_t minute, std::int16_t second) {
  // January and February count as months 13 and 14 of the year before.
  std::int32_t m = month + 1;
  std::int32_t y = year;
  if (m <= 2) {
    y = year - 1;
    m = m + 12;
  }

  std::int32_t b = 0;
  if (!IsJulianCalendarDate(year, month, day)) {
    const std::int16_t a = static_cast<std::int16_t>(y / 100);
    b = 2 - a + a / 4;
  }

  // For 1 January 2000, 12h, m is 13 and y is 1999, so b is -13 and n is 2452653 + 428 - 13 + 1 =
  // 2453069; less 1524.5, plus half a day, that is 2451545.0.
  const std::int32_t yearDays = static_cast<std::int32_t>(365.25 * (y + 4716));
  const std::int16_t monthDays = static_cast<std::int16_t>(30.6001 * (m + 1));
  const std::int32_t n = yearDays + monthDays + b + day;
  const std::int32_t seconds = second + 60 * (minute + 60 * hour);
  return (static_cast<double>(n) - 1524.5) + seconds / 86400.0;
}

JulianDate JulianDateFromBrokenDownTime(const TimeFields& utc) {
  const std::int16_t year = static_cast<std::int16_t>(utc.year + 1900);
  return JulianDateFromCivil(year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
}

double GreenwichSiderealTime(JulianDate jd) {
  // Only whole days enter t: 2451545.0 gives midnight 2451544.5, and the half day left over is
  // added below as 12 hours.
  const double midnight = std::floor(jd + 0.5) - 0.5;
  const double t = (midnight - 2415020.0) / 36525;
  const double theta0 = 6.6460656 + 2400.051262 * t + 0.00002581 * (t * t);
  const double theta = theta0 + (jd + 0.5 - std::floor(jd + 0.5)) * 24 * 1.002737908;
  return ReduceAngle(theta, kHoursPerDay);
}

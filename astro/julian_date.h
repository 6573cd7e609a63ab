// Julian dates, the angle reduction shared by all of the astronomy, and
// Greenwich mean sidereal time.
#ifndef LUMATERRA_ASTRO_JULIAN_DATE_H
#define LUMATERRA_ASTRO_JULIAN_DATE_H

#include <cstdint>

#include "astro/calendar_types.h"

// An instant as days since noon of 1 January 4713 BC (Julian calendar).
// Days begin at noon: 0h UTC falls on a value ending in .5. UTC is the time
// argument of every formula; no difference between universal and dynamical
// time is applied anywhere.
typedef double JulianDate;

// The periods that ReduceAngle is used with.
inline constexpr double kDegreesPerTurn = 360.0;
inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kRadiansPerTurn = 6.283185307179586;

// Brings value into [0, period) as value - period * floor(value / period),
// the division carried out as a multiplication by 1 / period. The period is
// 360 for degrees, 24 for hours, 2 pi for radians.
//
// Where rounding would leave the result just outside the range (a tiny
// negative value gives exactly the period; a value just below a multiple of
// the period can give a tiny negative remainder) the result is brought back
// inside, so callers can rely on the half-open range.
double ReduceAngle(double value, double period);

// The Julian date of a civil date and time of day, by the calendar rule of
// Meeus, Astronomical Algorithms, chapter 7.
//   year   full year (1994), valid from -4712 to about 5,000,000
//   month  0-11, 0 is January
//   day    1-31
//   hour, minute, second  0-23, 0-59, 0-59
// Dates before 5 October 1582 are in the Julian calendar, later ones in the
// Gregorian; the days 5 to 14 October 1582, which neither calendar has, are
// taken as Gregorian.
JulianDate JulianDateFromCivil(std::int32_t year, std::int16_t month, std::int16_t day,
                               std::int16_t hour, std::int16_t minute, std::int16_t second);

// The Julian date of UTC calendar fields as ToUtcFields fills them. Reads the
// second, minute, hour, day, month and year; the year is years since 1900
// plus 1900 in 16 bits.
JulianDate JulianDateFromBrokenDownTime(const TimeFields& utc);

// Greenwich mean sidereal time in hours, 0 <= result < 24: Newcomb's
// sidereal time at the 0h UT that begins the day of jd, in Julian centuries
// from 1900 January 0.5 (Meeus, Astronomical Formulae for Calculators;
// Astronomical Algorithms, chapter 12, gives the J2000 form), plus the UT
// hours since then turned into sidereal hours.
double GreenwichSiderealTime(JulianDate jd);

#endif

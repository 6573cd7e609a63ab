// The Sun's geometric position: right ascension and declination from mean
// elements and Kepler's equation, and the two helpers other parts share.
#ifndef LUMATERRA_ASTRO_SUN_POSITION_H
#define LUMATERRA_ASTRO_SUN_POSITION_H

#include "astro/julian_date.h"

// Degree and radian conversions used throughout the astronomy.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// The eccentric anomaly E in radians (not reduced) solving Kepler's equation
// E - e sin E = M by Newton's method, until a pass's step is at most 1e-6
// radians; that pass's correction is applied before the test, so at least one
// correction is always made (Meeus, Astronomical Algorithms, chapter 30).
//   meanAnomaly   M in degrees
//   eccentricity  e, 0 <= e < 1
//   passes        when given, receives the number of passes made
double SolveKepler(double meanAnomaly, double eccentricity, int* passes = nullptr);

// The mean obliquity of the ecliptic in degrees, by Laskar's polynomial in
// units of 10000 Julian years from 2000 January 1.5 as printed by Meeus,
// Astronomical Algorithms, chapter 22 (22.3). The polynomial holds for
// |U| < 1; beyond that only its constant term, 23 26' 21.448", is returned.
double MeanObliquity(JulianDate jd);

// The Sun's position, delivered through the two references in this order:
// its geometric right ascension in degrees, reduced to [0, 360) (divide by
// 15 for hours), and its declination in degrees, within about +-23.45, both
// referred to the mean equinox of the date (no nutation, no aberration).
// Newcomb's mean elements of the Sun in Julian centuries from 1900 January
// 0.5 (as given by Meeus, Astronomical Formulae for Calculators, for the
// Sun's position; Astronomical Algorithms, chapter 25, has their J2000
// form), the equation of the centre through Kepler's equation, and the mean
// obliquity above. Accurate to about 0.01 degree over the twentieth and
// twenty-first centuries.
void ComputeSunPosition(JulianDate jd, double& rightAscension, double& declination);

#endif

// The Moon's geocentric position: ecliptic longitude and latitude from the
// mean lunar elements and the periodic terms, and the conversion of
// ecliptic coordinates to right ascension and declination.
#ifndef LUMATERRA_ASTRO_MOON_POSITION_H
#define LUMATERRA_ASTRO_MOON_POSITION_H

#include "astro/julian_date.h"

// The Moon's position, delivered through the two references in this order:
// its geocentric ecliptic longitude and latitude in degrees, referred to the
// mean equinox of the date (no nutation), with jd taken as dynamical time:
// the mean elements and the 60 + 60 periodic terms and the additive terms of
// ELP-2000/82 as truncated by Meeus, Astronomical Algorithms, chapter 47
// (Tables 47.A and 47.B). About 10" in longitude and 4" in latitude. The
// longitude is the mean longitude reduced to [0, 360) plus the periodic
// terms, and is not reduced again: it can lie a few degrees below 0 or above
// 360. The latitude stays within about +-5.3.
void ComputeMoonPosition(JulianDate jd, double& longitude, double& latitude);

// Right ascension in degrees, reduced to [0, 360), and declination in
// degrees of a point at ecliptic longitude and latitude (degrees), with the
// mean obliquity of jd (Meeus, Astronomical Algorithms, chapter 13, 13.3 and
// 13.4).
void EclipticToEquatorial(JulianDate jd, double longitude, double latitude,
                          double& rightAscension, double& declination);

#endif

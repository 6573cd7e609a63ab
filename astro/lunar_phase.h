// How far the Moon has gone through its cycle of phases.
#ifndef LUMATERRA_ASTRO_LUNAR_PHASE_H
#define LUMATERRA_ASTRO_LUNAR_PHASE_H

#include "astro/julian_date.h"

// The Moon's phase as a fraction of the cycle, in [0, 1): 0 new moon, 0.25
// first quarter, 0.5 full moon, 0.75 last quarter. It is the difference of
// the Moon's and the Sun's ecliptic longitudes over 360 degrees, from orbital
// elements referred to the epoch 1980 January 0.0 with the Moon's longitude
// corrected for evection, the annual equation, the equation of the centre,
// variation and two smaller terms (the method of Duffett-Smith, Practical
// Astronomy with your Calculator, the sections on the Moon's position and
// phases). Good to a few tenths of a degree of elongation.
double ComputeLunarPhase(JulianDate jd);

#endif

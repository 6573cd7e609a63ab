// Sunrise and sunset at a place over one local day: the instants the Sun's
// upper limb crosses the horizon, found from the Sun's position of
// sun_position.h.
#ifndef LUMATERRA_ASTRO_SUN_RISE_SET_H
#define LUMATERRA_ASTRO_SUN_RISE_SET_H

#include "astro/julian_date.h"
#include "win16.h"

// The altitude of the Sun's centre, in degrees, when its upper limb touches
// a sea-level horizon: 34' of standard refraction and 16' of semidiameter
// below it (the almanacs' convention).
inline constexpr double kSunriseAltitude = -0.833;

// What the Sun does in one day at one place.
enum SunDayKind : WORD {
  kSunRisesAndSets = 0,  // a sunrise and a sunset (in either order)
  kSunRisesOnly = 1,     // it rises and stays up past the day's end
  kSunSetsOnly = 2,      // it was up at the day's start, sets and stays down
  kSunUpAllDay = 3,      // polar day: no sunset
  kSunDownAllDay = 4,    // polar night: no sunrise
};

struct SunDay {
  SunDayKind kind;
  BOOL rises;          // a sunrise falls in the day
  JulianDate sunrise;  // the day's first sunrise (when rises)
  BOOL sets;           // a sunset falls in the day
  JulianDate sunset;   // the first sunset after that sunrise, else the day's first (when sets)
  double daylight;     // days of the day with the Sun above kSunriseAltitude
};

// The Sun's altitude in degrees, without refraction, at `jd` for a place at
// `latitude` degrees north and `longitude` degrees east, from its geometric
// position and Greenwich mean sidereal time.
double SunAltitude(JulianDate jd, double latitude, double longitude);

// The Sun over the day [dayStart, dayEnd) at the place: a local calendar
// day, which lasts 23 or 25 hours when the clocks change. Between two
// passages of the meridian the Sun's altitude only climbs or only falls, so
// each such stretch of the day holds at most one sunrise or sunset; each is
// found by the almanacs' iteration on the hour angle, the Sun's declination
// and right ascension taken anew at each estimate, to a tenth of a second.
SunDay ComputeSunDay(JulianDate dayStart, JulianDate dayEnd, double latitude, double longitude);

#endif

#include "astro/sun_rise_set.h"

#include <cmath>

#include "astro/sun_position.h"

namespace {

// The Sun's hour angle grows by a turn a solar day.
const double kHourAngleDegreesPerDay = 360.0;
// A tenth of a second, in days: where the iteration stops.
const double kCrossingPrecision = 1.0e-6;
const int kMostPasses = 60;
// More passages than a 25-hour day holds (a day and a bit has five).
const int kMostPassages = 8;

// An angle brought into [-180, 180).
double Centred(double degrees) { return ReduceAngle(degrees + 180.0, kDegreesPerTurn) - 180.0; }

struct SunSeen {
  double hourAngle;  // degrees west of the meridian, [-180, 180)
  double altitude;   // degrees
  double declination;
};

SunSeen SeeSun(JulianDate jd, double latitude, double longitude) {
  double rightAscension = 0;
  double declination = 0;
  ComputeSunPosition(jd, rightAscension, declination);
  const double hourAngle = Centred(GreenwichSiderealTime(jd) * 15 + longitude - rightAscension);
  const double phi = latitude * kRadiansPerDegree;
  const double delta = declination * kRadiansPerDegree;
  const double sinAltitude = std::sin(phi) * std::sin(delta) +
                             std::cos(phi) * std::cos(delta) * std::cos(hourAngle * kRadiansPerDegree);
  const double altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAltitude))) * kDegreesPerRadian;
  return SunSeen{hourAngle, altitude, declination};
}

// How far above the sunrise altitude the Sun stands at jd.
double Height(JulianDate jd, double latitude, double longitude) {
  return SeeSun(jd, latitude, longitude).altitude - kSunriseAltitude;
}

// The instant near `guess` when the Sun's hour angle is `target` degrees
// (0 on the meridian, 180 below the pole).
JulianDate Passage(JulianDate guess, double target, double longitude) {
  JulianDate t = guess;
  for (int pass = 0; pass < 4; ++pass) {
    t += Centred(target - SeeSun(t, 0.0, longitude).hourAngle) / kHourAngleDegreesPerDay;
  }
  return t;
}

// The day's start, the passages of the meridian above and below the pole
// inside the day, and its end, in order; returns how many.
int StretchBounds(JulianDate dayStart, JulianDate dayEnd, double longitude, JulianDate* bounds) {
  int count = 0;
  bounds[count++] = dayStart;
  const double startAngle = SeeSun(dayStart, 0.0, longitude).hourAngle;
  double target = startAngle < 0 ? 0.0 : 180.0;
  JulianDate guess = dayStart + (target - startAngle) / kHourAngleDegreesPerDay;
  for (int i = 0; i < kMostPassages; ++i) {
    const JulianDate passage = Passage(guess, target, longitude);
    if (passage >= dayEnd) break;
    if (passage > bounds[count - 1]) bounds[count++] = passage;
    target = 180.0 - target;
    guess = passage + 0.5;
  }
  bounds[count++] = dayEnd;
  return count;
}

// The hour angle at which the Sun of declination `declination` stands at
// the sunrise altitude, east of the meridian when rising; FALSE when it
// does not reach that altitude that day (or the place is a pole).
BOOL HorizonHourAngle(double latitude, double declination, BOOL rising, double* hourAngle) {
  const double phi = latitude * kRadiansPerDegree;
  const double delta = declination * kRadiansPerDegree;
  const double across = std::cos(phi) * std::cos(delta);
  if (std::fabs(across) < 1.0e-12) return FALSE;
  const double c = (std::sin(kSunriseAltitude * kRadiansPerDegree) - std::sin(phi) * std::sin(delta)) / across;
  if (c < -1.0 || c > 1.0) return FALSE;
  const double h = std::acos(c) * kDegreesPerRadian;
  *hourAngle = rising ? -h : h;
  return TRUE;
}

// The sunrise (rising) or sunset within [low, high], where the height is
// below at one end and above at the other. Each pass takes the Sun's
// position at the estimate and moves the estimate to where the hour angle
// of that declination puts the Sun on the horizon; the bracket, narrowed by
// every estimate's height, halves instead whenever that lands outside it.
JulianDate Crossing(JulianDate low, JulianDate high, BOOL rising, double latitude, double longitude) {
  JulianDate t = 0.5 * (low + high);
  for (int pass = 0; pass < kMostPasses; ++pass) {
    const SunSeen seen = SeeSun(t, latitude, longitude);
    const BOOL above = seen.altitude - kSunriseAltitude > 0;
    if (above == rising) {
      high = t;
    } else {
      low = t;
    }
    double target = 0;
    JulianDate next = 0.5 * (low + high);
    if (HorizonHourAngle(latitude, seen.declination, rising, &target)) {
      const JulianDate moved = t + Centred(target - seen.hourAngle) / kHourAngleDegreesPerDay;
      if (moved > low && moved < high) next = moved;
    }
    const double step = std::fabs(next - t);
    t = next;
    if (step < kCrossingPrecision || high - low < kCrossingPrecision) break;
  }
  return t;
}

}  // namespace

double SunAltitude(JulianDate jd, double latitude, double longitude) {
  return SeeSun(jd, latitude, longitude).altitude;
}

SunDay ComputeSunDay(JulianDate dayStart, JulianDate dayEnd, double latitude, double longitude) {
  SunDay day = {kSunDownAllDay, FALSE, 0.0, FALSE, 0.0, 0.0};
  JulianDate bounds[kMostPassages + 2];
  const int count = StretchBounds(dayStart, dayEnd, longitude, bounds);
  double height = Height(dayStart, latitude, longitude);
  const BOOL upAtStart = height > 0;
  BOOL setAfterRise = FALSE;
  for (int i = 1; i < count; ++i) {
    const JulianDate low = bounds[i - 1];
    const JulianDate high = bounds[i];
    const double nextHeight = Height(high, latitude, longitude);
    if ((height > 0) == (nextHeight > 0)) {
      if (height > 0) day.daylight += high - low;
    } else if (nextHeight > 0) {
      const JulianDate rise = Crossing(low, high, TRUE, latitude, longitude);
      day.daylight += high - rise;
      if (!day.rises) {
        day.rises = TRUE;
        day.sunrise = rise;
      }
    } else {
      const JulianDate set = Crossing(low, high, FALSE, latitude, longitude);
      day.daylight += set - low;
      if (!day.sets || (day.rises && !setAfterRise)) {
        setAfterRise = day.rises;
        day.sets = TRUE;
        day.sunset = set;
      }
    }
    height = nextHeight;
  }
  if (day.rises && day.sets) {
    day.kind = kSunRisesAndSets;
  } else if (day.rises) {
    day.kind = kSunRisesOnly;
  } else if (day.sets) {
    day.kind = kSunSetsOnly;
  } else {
    day.kind = upAtStart ? kSunUpAllDay : kSunDownAllDay;
  }
  return day;
}

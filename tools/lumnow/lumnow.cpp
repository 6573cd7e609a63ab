// The present moment as the saver sees it: the UTC instant from the
// computer's clock and TZ, its Julian date, the points of the Earth where
// the Sun and the Moon stand overhead, and the Moon's phase.
#include <cmath>
#include <cstdio>

#include "astro/julian_date.h"
#include "astro/lunar_phase.h"
#include "astro/moon_position.h"
#include "astro/sun_position.h"
#include "display/clock.h"

namespace {

struct GroundPoint {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, east positive, -180 to 180
};

// The point under a body at right ascension and declination (degrees), with
// Greenwich sidereal time in hours: the body's hour angle at Greenwich is
// 15 * GMST - RA, so it stands overhead at longitude RA - 15 * GMST.
GroundPoint PointBelow(double rightAscension, double declination, double siderealHours) {
  const double east = rightAscension - 15.0 * siderealHours;
  return {declination, ReduceAngle(east + 180.0, kDegreesPerTurn) - 180.0};
}

void PrintPoint(const char* label, GroundPoint p) {
  std::printf("%-14s %6.2f %c  %6.2f %c\n", label, std::fabs(p.latitude),
              p.latitude < 0 ? 'S' : 'N', std::fabs(p.longitude), p.longitude < 0 ? 'W' : 'E');
}

// The name of the phase nearest to a fraction of the cycle (0 new moon).
const char* PhaseName(double phase) {
  static const char* const kNames[8] = {
      "new moon",   "waxing crescent", "first quarter", "waxing gibbous",
      "full moon",  "waning gibbous",  "last quarter",  "waning crescent",
  };
  const int index = static_cast<int>(phase * 8.0 + 0.5) % 8;
  return kNames[index];
}

}  // namespace

int main() {
  const UtcSeconds now = CurrentUtcSeconds();
  const TimeFields utc = ToUtcFields(now);
  const JulianDate jd = JulianDateFromBrokenDownTime(utc);
  const double sidereal = GreenwichSiderealTime(jd);

  double sunRa = 0;
  double sunDec = 0;
  ComputeSunPosition(jd, sunRa, sunDec);

  double moonLongitude = 0;
  double moonLatitude = 0;
  ComputeMoonPosition(jd, moonLongitude, moonLatitude);
  double moonRa = 0;
  double moonDec = 0;
  EclipticToEquatorial(jd, moonLongitude, moonLatitude, moonRa, moonDec);

  const double phase = ComputeLunarPhase(jd);
  const double illuminated = (1.0 - std::cos(phase * kRadiansPerTurn)) / 2.0;

  // The zone the saver shows: TZ, or the computer's own; Pacific time, as
  // the saver's notice says, only when neither names one.
  const ZoneFacts zone = ZoneFactsAt(now);
  std::printf("%-14s %s (%s, UTC%+ld s)%s\n", "Time zone", TimeZoneName, zone.abbreviation,
              static_cast<long>(zone.utcOffset), TimeZoneKnown() ? "" : ", no zone known: Pacific time assumed");
  std::printf("%-14s %04d-%02d-%02d %02d:%02d:%02d\n", "UTC", utc.year + 1900, utc.month + 1,
              utc.day, utc.hour, utc.minute, utc.second);
  std::printf("%-14s %.5f\n", "Julian date", jd);
  std::printf("%-14s %.4f h\n", "Sidereal time", sidereal);
  PrintPoint("Sun overhead", PointBelow(sunRa, sunDec, sidereal));
  PrintPoint("Moon overhead", PointBelow(moonRa, moonDec, sidereal));
  std::printf("%-14s %.3f of the cycle, %s, %.0f%% lit\n", "Moon phase", phase, PhaseName(phase),
              illuminated * 100.0);
  return 0;
}

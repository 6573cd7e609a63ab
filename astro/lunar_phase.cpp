#include "astro/lunar_phase.h"

#include <cmath>

#include "astro/sun_position.h"

namespace {

// Elements of the Sun and the Moon at the epoch, in degrees and days.
constexpr double kEpoch = 2444238.5;                    // 1980 January 0.0
constexpr double kSunDailyMotion = 0.9856473320990837;  // 360 / 365.2422
constexpr double kPerigeeLongitude = 282.596403;        // of the Sun, at perigee
constexpr double kPerigeeOffset = 3.7628629999999816;   // perigee minus the Sun's longitude 278.83354
constexpr double kEarthEccentricity = 0.016718;
constexpr double kKeplerRatio = 1.0340044870138982;     // (1 + e) / (1 - e)
constexpr double kMoonDailyMotion = 13.1763966;
constexpr double kMoonEpochLongitude = 64.975464;
constexpr double kPerigeeDailyMotion = 0.1114041;
constexpr double kPerigeeEpochLongitude = 349.383063;

double SinDegrees(double degrees) { return std::sin(degrees * kRadiansPerDegree); }

double Reduced(double degrees) { return ReduceAngle(degrees, kDegreesPerTurn); }

}  // namespace

double ComputeLunarPhase(JulianDate jd) {
  const double day = jd - kEpoch;

  // The Sun.
  const double n = Reduced(kSunDailyMotion * day);
  const double m = Reduced(n - kPerigeeOffset);
  const double ec = SolveKepler(m, kEarthEccentricity);
  const double v =
      2 * std::atan(std::sqrt(kKeplerRatio) * std::tan(ec / 2)) * kDegreesPerRadian;
  const double sunLongitude = Reduced(v + kPerigeeLongitude);

  // The Moon's mean elements.
  const double ml = Reduced(kMoonDailyMotion * day + kMoonEpochLongitude);
  const double mm = Reduced((-kPerigeeDailyMotion * day - kPerigeeEpochLongitude) + ml);

  // Corrections to the Moon's longitude.
  const double evection = 1.2739 * SinDegrees(2 * (ml - sunLongitude) - mm);
  const double annualEquation = 0.1858 * SinDegrees(m);
  const double a3 = 0.37 * SinDegrees(m);
  const double correctedAnomaly = ((evection - a3) - annualEquation) + mm;
  const double centreEquation = 6.2886 * SinDegrees(correctedAnomaly);
  const double a4 = 0.214 * SinDegrees(2 * correctedAnomaly);
  const double correctedLongitude =
      (((a4 - annualEquation) + centreEquation) + evection) + ml;
  const double variation = 0.6583 * SinDegrees(2 * (correctedLongitude - sunLongitude));
  const double trueLongitude = correctedLongitude + variation;

  const double age = trueLongitude - sunLongitude;
  const double phase = Reduced(age) * 0.002777777777777778;
  // The product can round up to 1 for an age a hair below a full turn.
  return phase < 1.0 ? phase : 0.0;
}

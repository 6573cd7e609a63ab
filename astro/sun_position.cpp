/*
 * Finds the Sun's right ascension and declination, and supplies the Kepler solver and the
 * obliquity used on the way. ComputeSunPosition goes from mean anomaly through SolveKepler to true
 * anomaly, adds the difference to the mean longitude, and rotates the result by MeanObliquity.
 * Angles pass between the functions in degrees, except that SolveKepler returns radians.
 */
#include "astro/sun_position.h"

#include <cmath>

double SolveKepler(double meanAnomaly, double eccentricity, int* passes) {
  const double m = meanAnomaly * kRadiansPerDegree;
  double e = m;
  int count = 0;
  for (;;) {
    // delta is the equation's residual at the current E, and the divisor below is its derivative,
    // positive for eccentricities under 1. For a mean anomaly of 0 the residual is 0 at once and
    // one pass is made.
    const double delta = e - eccentricity * std::sin(e) - m;
    e = e - delta / (1 - eccentricity * std::cos(e));
    ++count;
    if (std::fabs(delta) <= 0.000001) {
      break;
    }
  }
  if (passes != nullptr) {
    *passes = count;
  }
  return e;
}

namespace {

// Laskar's coefficients c1 ... c10 in degrees (arc seconds / 3600):
// -4680.93, -1.55, +1999.25, -51.38, -249.67, -39.05, +7.12, +27.87, +5.79,
// +2.45 arc seconds.
constexpr double kObliquityTerms[10] = {
    -1.3002583333333335,   -0.00043055555555555555, 0.5553472222222222,
    -0.014272222222222223, -0.06935277777777778,    -0.010847222222222222,
    0.001977777777777778,  0.007741666666666667,    0.0016083333333333334,
    0.0006805555555555556,
};

}  // namespace

double MeanObliquity(JulianDate jd) {
  const double u = (jd - 2451545.0) / 3652500;
  double epsilon = 23.43929111111111;
  if (std::fabs(u) < 1) {
    // power climbs one degree per term, so the order of the table matters. A century after the
    // epoch u is 0.01, and the first term takes off 0.0130 degree, leaving about 23.4263.
    double power = 1.0;
    for (double term : kObliquityTerms) {
      power *= u;
      epsilon += term * power;
    }
  }
  return epsilon;
}

void ComputeSunPosition(JulianDate jd, double& rightAscension, double& declination) {
  const double t = (jd - 2415020.0) / 36525;
  const double t2 = t * t;
  const double meanLongitude =
      ReduceAngle(279.69668 + 36000.76892 * t + 0.0003025 * t2, kDegreesPerTurn);
  const double eccentricity = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  const double meanAnomaly = ReduceAngle(
      ((-0.0000033 * t - 0.000150) * t2 + 35999.04975 * t) + 358.47583, kDegreesPerTurn);

  const double eccentricAnomaly = SolveKepler(meanAnomaly, eccentricity);
  // The doubled arctangent lies between -180 and 180, hence the reduction: an eccentric anomaly of
  // 270 degrees gives about -91, then 269.
  const double trueAnomaly = ReduceAngle(
      2 * std::atan(std::sqrt((1 + eccentricity) / (1 - eccentricity)) *
                    std::tan(eccentricAnomaly / 2)) *
          kDegreesPerRadian,
      kDegreesPerTurn);
  // Left unreduced: only its sine and cosine are used.
  const double trueLongitude = (trueAnomaly - meanAnomaly) + meanLongitude;

  const double epsilon = MeanObliquity(jd) * kRadiansPerDegree;
  const double theta = trueLongitude * kRadiansPerDegree;
  rightAscension = ReduceAngle(
      std::atan2(std::cos(epsilon) * std::sin(theta), std::cos(theta)) * kDegreesPerRadian,
      kDegreesPerTurn);
  declination = std::asin(std::sin(epsilon) * std::sin(theta)) * kDegreesPerRadian;
}

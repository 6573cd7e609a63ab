/*
 * Computes where the Moon stands on the ecliptic and turns ecliptic coordinates into equatorial
 * ones. ComputeMoonPosition evaluates the mean elements as polynomials in time, reduces them to
 * radians, and sums sine terms from two tables that share one row layout and one length.
 * EclipticToEquatorial is independent of that sum and takes a longitude and latitude in degrees,
 * so the first function's results can be passed straight in, with the same jd. Nothing is stored
 * between calls.
 */
#include "astro/moon_position.h"

#include <cmath>
#include <cstdlib>

#include "astro/moon_terms.h"
#include "astro/sun_position.h"

namespace {

// The reciprocals of the divisors of the mean elements' cubic and quartic
// terms, multiplied rather than divided.
constexpr double kInv538841 = 1.855835023689734e-06;
constexpr double kInv65194000 = 1.5338834862103876e-08;
constexpr double kInv545868 = 1.8319447192361523e-06;
constexpr double kInv113065000 = 8.844469995135542e-09;
constexpr double kInv69699 = 1.4347408140719379e-05;
constexpr double kInv14712000 = 6.797172376291463e-08;
constexpr double kInv3526000 = 2.8360748723766307e-07;
constexpr double kInv863310000 = 1.1583324645839848e-09;
constexpr double kInv24490000 = 4.083299305839118e-08;

// The mean elements of the lunar theory.
struct LunarElements {
  double meanLongitude;  // L'
  double elongation;     // D
  double sunAnomaly;     // M
  double moonAnomaly;    // M'
  double latitudeArgument;  // F
  double a1;  // action of Venus
  double a2;  // action of Jupiter
  double a3;  // flattening of the Earth
};

// Reduction comes after the change to radians, so the period must be 2 pi here and not 360.
double ToReducedRadians(double degrees) {
  return ReduceAngle(degrees * kRadiansPerDegree, kRadiansPerTurn);
}

// The mean elements in degrees, unreduced, for t in Julian centuries from
// 2000 January 1.5.
LunarElements MeanLunarElements(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  LunarElements e;
  e.meanLongitude = 218.3164591 + 481267.88134236 * t - 0.0013268 * t2 + t3 * kInv538841 -
                    t4 * kInv65194000;
  e.elongation = 297.8502042 + 445267.1115168 * t - 0.00163 * t2 + t3 * kInv545868 -
                 t4 * kInv113065000;
  e.sunAnomaly = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 * kInv24490000;
  e.moonAnomaly = 134.9634114 + 477198.8676313 * t + 0.008997 * t2 + t3 * kInv69699 -
                  t4 * kInv14712000;
  // The cubic and quartic terms have the opposite signs to those of the mean longitude: minus,
  // then plus.
  e.latitudeArgument = 93.2720993 + 483202.0175273 * t - 0.0034029 * t2 - t3 * kInv3526000 +
                       t4 * kInv863310000;
  e.a1 = 119.75 + 131.849 * t;
  e.a2 = 53.09 + 479264.29 * t;
  e.a3 = 313.45 + 481266.484 * t;
  return e;
}

// The same elements in radians, each reduced to [0, 2 pi).
LunarElements InReducedRadians(LunarElements e) {
  // The parameter is a copy, so the caller's elements stay in degrees.
  e.meanLongitude = ToReducedRadians(e.meanLongitude);
  e.elongation = ToReducedRadians(e.elongation);
  e.sunAnomaly = ToReducedRadians(e.sunAnomaly);
  e.moonAnomaly = ToReducedRadians(e.moonAnomaly);
  e.latitudeArgument = ToReducedRadians(e.latitudeArgument);
  e.a1 = ToReducedRadians(e.a1);
  e.a2 = ToReducedRadians(e.a2);
  e.a3 = ToReducedRadians(e.a3);
  return e;
}

// The multiples are signed: a row with d = 2, mPrime = -1 and zeros elsewhere gives 2D - M'. The
// sum may leave [0, 2 pi), which the sine accepts.
double TermArgument(const MoonTerm& term, const LunarElements& e) {
  return e.latitudeArgument * term.f + e.moonAnomaly * term.mPrime + e.sunAnomaly * term.m +
         e.elongation * term.d;
}

// Terms with the Sun's mean anomaly shrink with the decreasing eccentricity
// of the Earth's orbit: by E for a multiple of 1, by E squared for 2.
double EccentricityFactor(const MoonTerm& term, double e) {
  // The sign of the multiple does not matter, so -1 and 1 are damped alike; 0 leaves the term at
  // full size.
  switch (std::abs(term.m)) {
    case 1:
      return e;
    case 2:
      return e * e;
    default:
      return 1.0;
  }
}

}  // namespace

void ComputeMoonPosition(JulianDate jd, double& longitude, double& latitude) {
  const double t = (jd - 2451545.0) / 36525;
  // Both forms are needed: the sines below take the reduced radians, while the final longitude
  // starts from the mean longitude in degrees.
  const LunarElements degrees = MeanLunarElements(t);
  const LunarElements e = InReducedRadians(degrees);
  // Equals 1 at t = 0 and falls to about 0.99748 a century later, which scales the terms with a
  // multiple of 2 by about 0.99496.
  const double eccentricity = 1 - 0.002516 * t - 0.0000074 * (t * t);

  double sumL = 0;
  double sumB = 0;
  for (int i = 0; i < kMoonTermCount; ++i) {
    const MoonTerm& a = kMoonLongitudeTerms[i];
    sumL += EccentricityFactor(a, eccentricity) * a.coefficient * std::sin(TermArgument(a, e));
    const MoonTerm& b = kMoonLatitudeTerms[i];
    sumB += EccentricityFactor(b, eccentricity) * b.coefficient * std::sin(TermArgument(b, e));
  }

  // These terms are in the same unit as the table sums, millionths of a degree, and take no
  // eccentricity factor. They must be added before the scaling below.
  sumL += 3958 * std::sin(e.a1) + 1962 * std::sin(e.meanLongitude - e.latitudeArgument) +
          318 * std::sin(e.a2);
  sumB += -2235 * std::sin(e.meanLongitude) + 382 * std::sin(e.a3) +
          175 * std::sin(e.a1 - e.latitudeArgument) + 175 * std::sin(e.a1 + e.latitudeArgument) +
          127 * std::sin(e.meanLongitude - e.moonAnomaly) -
          115 * std::sin(e.meanLongitude + e.moonAnomaly);

  // A reduced mean longitude of 358 with a sumL of 5000000 gives 363, so a caller that needs [0,
  // 360) has to reduce the result itself.
  longitude = ReduceAngle(degrees.meanLongitude, kDegreesPerTurn) + sumL * 0.000001;
  latitude = sumB * 0.000001;
}

void EclipticToEquatorial(JulianDate jd, double longitude, double latitude,
                          double& rightAscension, double& declination) {
  const double epsilon = MeanObliquity(jd) * kRadiansPerDegree;
  const double lambda = longitude * kRadiansPerDegree;
  const double beta = latitude * kRadiansPerDegree;
  // atan2 picks the quadrant from the signs of both arguments, and the reduction lifts its
  // negative half: longitude 270 at latitude 0 gives -90, then 270. Using tan(beta) means both
  // arguments were divided by cos(beta), which keeps their signs for latitudes between -90 and 90.
  rightAscension = ReduceAngle(
      std::atan2(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon),
                 std::cos(lambda)) *
          kDegreesPerRadian,
      kDegreesPerTurn);
  // At longitude 90 and latitude 0 this comes to the obliquity itself, about 23.4 degrees.
  declination = std::asin(std::sin(beta) * std::cos(epsilon) +
                          std::cos(beta) * std::sin(epsilon) * std::sin(lambda)) *
                kDegreesPerRadian;
}

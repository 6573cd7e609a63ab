/*
 * Finds the compass-like bearing from the Moon towards the Sun on the sky, working in radians and
 * returning degrees.
 */
#include "astro/bright_limb.h"

#include <cmath>

#include "astro/sun_position.h"

double BrightLimbAngle(double sunRightAscension, double sunDeclination, double moonRightAscension,
                       double moonDeclination) {
  const double a0 = sunRightAscension * kRadiansPerDegree;
  const double d0 = sunDeclination * kRadiansPerDegree;
  const double a = moonRightAscension * kRadiansPerDegree;
  const double d = moonDeclination * kRadiansPerDegree;
  // Two-argument arctangent keeps the quadrant; a Sun east of the Moon gives a positive angle.
  const double chi = std::atan2(std::cos(d0) * std::sin(a0 - a),
                                std::sin(d0) * std::cos(d) - std::cos(d0) * std::sin(d) * std::cos(a0 - a));
  const double degrees = chi * kDegreesPerRadian;
  // Negative angles gain a turn: -90 has floor(-0.25) = -1, giving 270.
  return degrees - 360.0 * std::floor(degrees * (1.0 / 360));
}

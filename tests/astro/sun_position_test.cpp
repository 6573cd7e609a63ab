/*
 * Checks the Sun's position and the two calculations tested beside it, the mean obliquity and the
 * solution of Kepler's equation. Fixed values pin the results, including the number of passes the
 * solver takes, and sweeps confirm the ranges and that the solver's answer satisfies the equation
 * itself. Anomalies go in as degrees and come out as radians.
 */
#include "astro/sun_position.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kHalfSeventhDecimal = 5e-8;

struct SunCase {
  const char* name;
  JulianDate jd;
  double rightAscension;
  double declination;
};

TEST(ComputeSunPosition, GivesThePublishedPositions) {
  const SunCase cases[] = {
      {"2000 January 1, 12h", 2451545.0, 281.2921386, -23.0332631},
      {"1992 October 13, 0h", 2448908.5, 198.3811008, -7.7852688},
      {"2000 June 21, 0h", 2451716.5, 89.9353794, 23.4392168},
      {"2000 March 20, 12h, true longitude past 360", 2451624.0, 0.1782762, NAN},
  };
  for (const SunCase& c : cases) {
    double ra = -1;
    double dec = -1;
    ComputeSunPosition(c.jd, ra, dec);
    EXPECT_NEAR(ra, c.rightAscension, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;
    // NAN in the table means no declination is given for that date; comparing with it would always
    // fail.
    if (!std::isnan(c.declination)) {
      EXPECT_NEAR(dec, c.declination, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;
    }
  }
}

TEST(ComputeSunPosition, KeepsRightAscensionReducedAndDeclinationWithinTheTropics) {
  for (int i = 0; i < 2000; ++i) {
    const JulianDate jd = 2433282.5 + i * 27.3943;  // 1950 to 2100
    double ra = -1;
    double dec = -1;
    ComputeSunPosition(jd, ra, dec);
    EXPECT_GE(ra, 0.0) << "JD " << jd;
    EXPECT_LT(ra, 360.0) << "JD " << jd;
    // The declination cannot exceed the obliquity, which is about 23.446 degrees in 1950, its
    // largest in this sweep.
    EXPECT_LE(std::fabs(dec), 23.45) << "JD " << jd;
  }
}

struct ObliquityCase {
  const char* name;
  JulianDate jd;
  double expected;
  double tolerance;
};

TEST(MeanObliquity, GivesThePublishedValuesAndJumpsAtTheLimit) {
  // The last date is 0.01 day short of 100 Julian centuries after J2000 (2451545 + 3652500). The
  // value there is about 0.83 degrees below the constant term that the later date gets, so the
  // function is not continuous.
  const ObliquityCase cases[] = {
      {"J2000, the constant term", 2451545.0, 23.43929111111111, 5e-15},
      {"JD 0", 0.0, 24.1496263, kHalfSeventhDecimal},
      {"beyond the limit, the constant term", 2451545.0 + 4000000, 23.43929111111111, 5e-15},
      {"just inside the limit", 6104044.99, 22.6114856, kHalfSeventhDecimal},
  };
  for (const ObliquityCase& c : cases) {
    EXPECT_NEAR(MeanObliquity(c.jd), c.expected, c.tolerance) << c.name << " at JD " << c.jd;
  }
}

struct KeplerCase {
  const char* name;
  double meanAnomaly;
  double eccentricity;
  double expected;
  double tolerance;
  int passes;
};

TEST(SolveKepler, GivesThePublishedAnomaliesAfterThePublishedPasses) {
  const KeplerCase cases[] = {
      {"circle at 0", 0, 0, 0, 0, 1},
      {"quarter turn", 90, 0.016718, 1.5875120, kHalfSeventhDecimal, 3},
      {"half turn", 180, 0.016718, 3.141592653589793, 1e-15, 1},
  };
  for (const KeplerCase& c : cases) {
    int passes = 0;
    const double e = SolveKepler(c.meanAnomaly, c.eccentricity, &passes);
    EXPECT_NEAR(e, c.expected, c.tolerance)
        << c.name << ": M " << c.meanAnomaly << ", e " << c.eccentricity;
    // The exact count pins the stopping rule as well as the answer. At a half turn the sine is
    // practically zero, so the mean anomaly already solves the equation and one pass is enough.
    EXPECT_EQ(passes, c.passes) << c.name << ": M " << c.meanAnomaly << ", e "
                                << c.eccentricity;
  }
}

TEST(SolveKepler, SolvesKeplersEquationForTheEarthsOrbit) {
  for (int degrees = -720; degrees <= 720; degrees += 7) {
    int passes = 0;
    const double e = SolveKepler(degrees, 0.016718, &passes);
    const double m = degrees * kRadiansPerDegree;
    // The mean anomaly is not reduced here, so the result must stay in the same turn: -720 degrees
    // has to give about -12.566, not 0.
    EXPECT_NEAR(e - 0.016718 * std::sin(e), m, 1e-9) << "M " << degrees;
    EXPECT_GE(passes, 1) << "M " << degrees;
    EXPECT_LE(passes, 3) << "M " << degrees;
  }
}

}  // namespace

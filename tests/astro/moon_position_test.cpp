/*
 * Checks the Moon's ecliptic position and its conversion to right ascension and declination. The
 * fixed dates run both steps in a chain, while the conversion is also tested alone at points whose
 * answers follow from the obliquity. Longitude may leave [0, 360) between the two steps; only the
 * right ascension has to come back reduced.
 */
#include "astro/moon_position.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/sun_position.h"

namespace {

constexpr double kHalfSeventhDecimal = 5e-8;

struct MoonCase {
  const char* name;
  JulianDate jd;
  double longitude;
  double latitude;
  double rightAscension;
  double declination;
};

TEST(ComputeMoonPosition, GivesThePublishedPositions) {
  const MoonCase cases[] = {
      {"1992 April 12, 0h", 2448724.5, 133.1626599, -3.2291268, 134.6838664, 13.7694127},
      {"2000 January 1, 12h", 2451545.0, 223.3187211, 5.1712800, 222.4472254, -10.8997363},
  };
  for (const MoonCase& c : cases) {
    double longitude = 0;
    double latitude = 0;
    ComputeMoonPosition(c.jd, longitude, latitude);
    EXPECT_NEAR(longitude, c.longitude, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;
    EXPECT_NEAR(latitude, c.latitude, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;

    double ra = -1;
    double dec = -1;
    // The conversion receives the computed longitude and latitude, not the table's, so an error in
    // the first step carries into these two checks as well.
    EclipticToEquatorial(c.jd, longitude, latitude, ra, dec);
    EXPECT_NEAR(ra, c.rightAscension, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;
    EXPECT_NEAR(dec, c.declination, kHalfSeventhDecimal) << c.name << " at JD " << c.jd;
  }
}

TEST(ComputeMoonPosition, ReturnsTheLongitudeUnreducedBelowZero) {
  // The mean longitude is reduced, then the periodic terms take the sum
  // below 0, and it stays there. (The figure printed with this date,
  // -6.7689939, does not follow from the method; it gives -6.768991.)
  double longitude = 0;
  double latitude = 0;
  ComputeMoonPosition(2451555.76, longitude, latitude);
  EXPECT_LT(longitude, 0.0);
  EXPECT_NEAR(longitude, -6.76899, 5e-6);
}

TEST(ComputeMoonPosition, KeepsLongitudeNearOneTurnAndLatitudeWithinTheOrbitsTilt) {
  for (int i = 0; i < 5000; ++i) {
    const JulianDate jd = 2433282.5 + i * 10.9573;  // 1950 to 2100
    double longitude = 0;
    double latitude = 0;
    ComputeMoonPosition(jd, longitude, latitude);
    // The bounds are a reduced mean longitude, 0 to 360, widened by 8 degrees each way for the
    // periodic terms added after the reduction.
    EXPECT_GT(longitude, -8.0) << "JD " << jd;
    EXPECT_LT(longitude, 368.0) << "JD " << jd;
    EXPECT_LE(std::fabs(latitude), 5.35) << "JD " << jd;
  }
}

struct EquatorialCase {
  const char* name;
  double longitude;
  double latitude;
  double rightAscension;
  double declination;
  double tolerance;
};

TEST(EclipticToEquatorial, TurnsEclipticPointsAtJ2000) {
  // On the 90 and 270 degree meridians the obliquity simply adds to or subtracts from the
  // latitude: 10 - 23.4392911 = -13.4392911. The seven-decimal row needs the wider tolerance.
  const EquatorialCase cases[] = {
      {"vernal equinox", 0, 0, 0, 0, 1e-12},
      {"summer solstice point, the obliquity itself", 90, 0, 90, 23.43929111111111, 1e-12},
      {"270, 10", 270, 10, 270, -13.4392911, kHalfSeventhDecimal},
  };
  for (const EquatorialCase& c : cases) {
    double ra = -1;
    double dec = -1;
    EclipticToEquatorial(2451545.0, c.longitude, c.latitude, ra, dec);
    EXPECT_NEAR(ra, c.rightAscension, c.tolerance)
        << c.name << ": (" << c.longitude << ", " << c.latitude << ")";
    EXPECT_NEAR(dec, c.declination, c.tolerance)
        << c.name << ": (" << c.longitude << ", " << c.latitude << ")";
  }
}

TEST(EclipticToEquatorial, ReducesRightAscensionOfAnUnreducedLongitude) {
  double ra = -1;
  double dec = 0;
  EclipticToEquatorial(2451545.0, -6.76899, -4.0, ra, dec);
  EXPECT_GE(ra, 0.0);
  EXPECT_LT(ra, 360.0);
  // The point works out at about 355.4 degrees, so this bound rejects a negative angle that was
  // merely raised to 0.
  EXPECT_GT(ra, 350.0);
}

}  // namespace

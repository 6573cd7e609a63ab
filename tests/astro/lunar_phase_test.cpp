/*
 * Checks the lunar phase as a fraction of a cycle, first against fixed values and then for its
 * shape: it stays in [0, 1), grows with time and drops from near 1 to near 0 at new moon.
 */
#include "astro/lunar_phase.h"

#include <gtest/gtest.h>

namespace {

struct PhaseCase {
  const char* name;
  JulianDate jd;
  double phase;
};

TEST(ComputeLunarPhase, GivesThePublishedPhases) {
  const PhaseCase cases[] = {
      {"2000 January 1, 12h", 2451545.0, 0.8408723},
      {"full moon of 2000 January 21", 2451564.694, 0.4999513},
      {"just before the new moon of 2000 January 6", 2451550.26, 0.9996820},
      {"the epoch, 1980 January 0.0", 2444238.5, 0.4198485},
  };
  for (const PhaseCase& c : cases) {
    EXPECT_NEAR(ComputeLunarPhase(c.jd), c.phase, 5e-8) << c.name << " at JD " << c.jd;
  }
}

TEST(ComputeLunarPhase, WrapsToJustAboveZeroAtNewMoon) {
  // The two dates are 0.04 days, just under an hour, apart and lie on either side of the drop.
  const double before = ComputeLunarPhase(2451550.26);
  const double after = ComputeLunarPhase(2451550.30);
  EXPECT_GT(before, 0.999);
  EXPECT_GE(after, 0.0);
  EXPECT_LT(after, 0.001);
}

TEST(ComputeLunarPhase, StaysInTheHalfOpenUnitRange) {
  // Every 0.137 days over 1900 to 2100, and around the epoch's negative days.
  for (JulianDate jd = 2415020.5; jd < 2488069.5; jd += 0.137) {
    const double phase = ComputeLunarPhase(jd);
    ASSERT_GE(phase, 0.0) << "JD " << jd;
    ASSERT_LT(phase, 1.0) << "JD " << jd;
  }
}

TEST(ComputeLunarPhase, GoesRoundOncePerSynodicMonth) {
  // Over a year the phase wraps from near 1 to near 0 twelve or thirteen
  // times, and otherwise only grows.
  int wraps = 0;
  double previous = ComputeLunarPhase(2451545.0);
  for (int hour = 1; hour <= 365 * 24; ++hour) {
    const double phase = ComputeLunarPhase(2451545.0 + hour / 24.0);
    // A true wrap loses nearly the whole range, so a smaller drop is a backward step and fails.
    // With a mean month of 29.53 days, 365 days hold about 12.4 cycles.
    if (phase < previous) {
      EXPECT_GT(previous - phase, 0.9) << "hour " << hour;
      ++wraps;
    }
    previous = phase;
  }
  EXPECT_GE(wraps, 12);
  EXPECT_LE(wraps, 13);
}

}  // namespace

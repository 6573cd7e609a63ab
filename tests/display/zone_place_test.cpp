// The place of the zone in force, as the clock's zone set-up notes it: a
// zone of the host's database has its place, TZ in the saver's own form
// and rules have none, whichever zone the zone service opened before.
#include <gtest/gtest.h>

#include <string>

#include "display/clock.h"
#include "render/zone_place.h"
#include "tests/support/scoped_env.h"

namespace {

TEST(ZoneInForcePlace, FollowsTheZoneSetUp) {
  const struct {
    const char* tz;
    bool known;
    double latitude;
  } cases[] = {
      {"Australia/Sydney", true, -(33 + 52 / 60.0)},
      {"JST-9", false, 0},  // the saver's own form, just after a zone with a place
      {":Europe/Berlin", true, 52.5},
      {"CET-1CEST,M3.5.0,M10.5.0/3", false, 0},
      {"America/Santiago", true, -(33 + 27 / 60.0)},
      {"Mars/Olympus", false, 0},
      {"UTC", false, 0},
  };
  for (const auto& c : cases) {
    const lum::test::ScopedEnv tz("TZ", std::string(c.tz));
    SetUpTimeZone();
    EXPECT_EQ(ZoneInForcePlace.known != FALSE, c.known) << "TZ=" << c.tz;
    if (c.known) {
      EXPECT_NEAR(ZoneInForcePlace.latitude, c.latitude, 1e-6) << "TZ=" << c.tz;
    }
  }
  SetUpTimeZone();
}

}  // namespace

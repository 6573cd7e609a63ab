// The Moon as the user sees it: which hemisphere's view each MoonView
// choice gives, where the bright limb points on the icon, the lit share of
// the disc against the phase, and the mask turned half round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/bright_limb.h"
#include "render/moon_icon.h"
#include "render/moon_view.h"
#include "render/sky_options.h"
#include "render/zone_place.h"
#include "win16.h"

namespace {

bool Opaque(const BYTE* mask, int x, int y) { return (mask[y * 4 + x / 8] & (0x80 >> (x % 8))) == 0; }

TEST(MoonView, EachChoiceSeesFromItsHemisphere) {
  const ZonePlaceRecord kSydney{TRUE, -33.8667, 151.2167}, kBerlin{TRUE, 52.5, 13.3667}, kNone{FALSE, 0, 0};
  const ZonePlaceRecord kNoneSouthOfIt{FALSE, -33.8667, 151.2167};
  const struct {
    WORD view;
    ZonePlaceRecord place;
    const char* zone;
    BOOL south;
  } cases[] = {
      {kMoonViewNorth, kSydney, "Sydney", FALSE},
      {kMoonViewSouth, kBerlin, "Berlin", TRUE},
      {kMoonViewSouth, kNone, "no place", TRUE},
      {kMoonViewZone, kSydney, "Sydney", TRUE},
      {kMoonViewZone, kBerlin, "Berlin", FALSE},
      {kMoonViewZone, kNone, "no place", FALSE},  // the northern view
      {kMoonViewZone, kNoneSouthOfIt, "no place (degrees left over)", FALSE},
  };
  const ZonePlaceRecord saved = ZoneInForcePlace;
  for (const auto& c : cases) {
    ZoneInForcePlace = c.place;
    EXPECT_EQ(MoonSeenFromSouth(c.view), c.south) << "MoonView=" << c.view << ", the zone's place " << c.zone;
  }
  ZoneInForcePlace = saved;
}

TEST(MoonView, TheBrightLimbPointsWhereTheViewSeesIt) {
  const struct {
    double limbAngle;
    BOOL south;
    double imageAngle;
  } cases[] = {
      {270, FALSE, 360},  // waxing, lit on the west: on the right, north up
      {90, FALSE, 180},   // waning, lit on the east: on the left
      {0, FALSE, 90},     // lit at the north: at the top
      {270, TRUE, 540},   // the south sees the western limb on the left
      {0, TRUE, 270},     // and the north at the bottom
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MoonImageAngle(c.limbAngle, c.south), c.imageAngle)
        << "limb " << c.limbAngle << (c.south ? " south" : " north");
  }
}

// The lit share of the disc and the direction from the disc's centre to its
// lit pixels' centre, in degrees counter-clockwise from the right.
struct LitDisc {
  double share;
  double direction;
};

LitDisc Shade(double phase, double imageAngle) {
  double lit = 0, all = 0, sx = 0, sy = 0, cx = 0, cy = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (!Opaque(MoonMask, x, y)) continue;
      ++all;
      cx += x;
      cy += y;
      if (!MoonPixelLitAsSeen(x, y, phase, imageAngle)) continue;
      ++lit;
      sx += x;
      sy += y;
    }
  const double dx = sx / lit - cx / all, dy = sy / lit - cy / all;
  return {lit / all, std::atan2(-dy, dx) * 57.29577951308232};
}

TEST(MoonView, TheLitShareFollowsThePhaseAndItsSideTheLimb) {
  // Thinner crescents are a pixel wide, and a Moon fuller than these is
  // lit all but a sliver: neither has a side to point at.
  for (double phase : {0.1, 0.15, 0.25, 0.4, 0.6, 0.75, 0.85, 0.9}) {
    const double fraction = (1 - std::cos(6.283185307179586 * phase)) / 2;
    for (double angle : {0.0, 35.0, 90.0, 157.5, 200.0, 290.0}) {
      const LitDisc disc = Shade(phase, angle);
      const std::string name = "phase " + std::to_string(phase) + ", limb at " + std::to_string(angle);
      // Half a row of the disc either way is 3 % of it.
      EXPECT_NEAR(disc.share, fraction, 0.031) << name;
      EXPECT_NEAR(std::remainder(disc.direction - angle, 360.0), 0.0, 10.0) << name;
    }
  }
}

TEST(MoonView, TheSouthernMaskIsTheSaversTurnedHalfRound) {
  const BYTE* south = MoonViewMask(TRUE);
  EXPECT_EQ(MoonViewMask(FALSE), MoonMask);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool expected = y <= 28 && Opaque(MoonMask, 31 - x, 28 - y);
      EXPECT_EQ(Opaque(south, x, y), expected) << "column " << x << ", row " << y;
    }
}

TEST(BrightLimb, FacesTheSun) {
  const struct {
    const char* name;
    double sunRa, sunDec, moonRa, moonDec, angle;
  } cases[] = {
      {"the Sun due west on the equator", 0, 0, 90, 0, 270},
      {"the Sun due east", 90, 0, 0, 0, 90},
      {"the Sun due north", 0, 20, 0, -20, 0},
      // Meeus, Astronomical Algorithms, example 48.a: 1992 April 12, 0h TD.
      {"Meeus 48.a", 20.6579, 8.6964, 134.6885, 13.7684, 285.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(BrightLimbAngle(c.sunRa, c.sunDec, c.moonRa, c.moonDec), c.angle, 0.1) << c.name;
  }
}

}  // namespace

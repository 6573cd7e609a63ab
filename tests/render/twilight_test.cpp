// The twilight bands of the map's pixels, their dither and their blends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/twilight.h"
#include "render/twilight_shading.h"

namespace {

const double kPi = 3.14159265358979323846;

std::vector<TwilightBand> Row(const SubSolarPoint& sun, int columns, int rows, int row) {
  std::vector<TwilightBand> bands(static_cast<std::size_t>(columns), static_cast<TwilightBand>(99));
  TwilightRowBands(sun, columns, rows, row, bands.data());
  return bands;
}

// The Sun's altitude in degrees at the centre of pixel (x, y), straight
// from the spherical triangle, and how far it lies from the nearest band
// edge.
double Altitude(const SubSolarPoint& sun, int columns, int rows, int x, int y) {
  const double lat = (90.0 - (y + 0.5) * 180.0 / rows) * kPi / 180.0;
  const double hour = ((x + 0.5) * 360.0 / columns - sun.degreesFromEdge) * kPi / 180.0;
  const double dec = sun.declination * kPi / 180.0;
  return std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(hour)) * 180.0 / kPi;
}

TwilightBand BandOfAltitude(double altitude) {
  if (altitude > -0.833) return kBandDay;
  if (altitude > -6.0) return kBandCivil;
  if (altitude > -12.0) return kBandNautical;
  if (altitude > -18.0) return kBandAstronomical;
  return kBandNight;
}

double EdgeDistance(double altitude) {
  double d = 1e9;
  for (double edge : {-0.833, -6.0, -12.0, -18.0}) d = std::fmin(d, std::fabs(altitude - edge));
  return d;
}

// Every pixel's band is the one its centre's altitude gives, for Suns of
// both solstices, the equinox, and sub-solar points at and near the map's
// edges (where every band wraps round), on maps of several sizes.
TEST(TwilightRowBands, EveryPixelTakesTheBandOfItsCentre) {
  const struct {
    const char* name;
    SubSolarPoint sun;
    int columns, rows;
  } cases[] = {
      {"June solstice, noon at Greenwich", {23.44, 180.0}, 321, 161},
      {"December solstice, noon at 180 degrees", {-23.44, 0.0}, 621, 311},
      {"equinox, noon near the right edge", {0.0, 359.7}, 400, 200},
      {"March, noon near the left edge", {-1.7, 0.4}, 960, 480},
      {"the unscaled colour map", {12.3, 77.7}, 620, 310},
  };
  for (const auto& c : cases) {
    int checked = 0;
    for (int y = 0; y < c.rows; ++y) {
      const std::vector<TwilightBand> bands = Row(c.sun, c.columns, c.rows, y);
      for (int x = 0; x < c.columns; ++x) {
        const double altitude = Altitude(c.sun, c.columns, c.rows, x, y);
        if (EdgeDistance(altitude) < 1e-9) continue;
        ++checked;
        ASSERT_EQ(bands[static_cast<std::size_t>(x)], BandOfAltitude(altitude))
            << c.name << ": pixel (" << x << ", " << y << ") at altitude " << altitude;
        if ((x + y) % 7 != 0) continue;  // the one-pixel look-up is one row's work
        ASSERT_EQ(TwilightBandAt(c.sun, c.columns, c.rows, x, y), bands[static_cast<std::size_t>(x)]) << c.name;
      }
    }
    EXPECT_GT(checked, c.columns * c.rows * 99 / 100) << c.name;
  }
}

// Polar day and night, and the bands that wrap round a pole: rows past the
// Sun's reach are one band all round.
TEST(TwilightRowBands, PolarRowsAreOneBandAllRound) {
  const struct {
    const char* name;
    double declination;
    double latitude;  // of the row
    TwilightBand lowest, highest;
  } cases[] = {
      {"June, near the North Pole: polar day", 23.44, 89.0, kBandDay, kBandDay},
      {"June, near the South Pole: polar night", 23.44, -89.0, kBandNight, kBandNight},
      {"December, 80 N: night at midnight, astronomical at noon", -23.44, 80.0, kBandNight, kBandAstronomical},
      {"December, 70 N: night at midnight, civil at noon", -23.44, 70.0, kBandNight, kBandCivil},
      {"December, 85 S: polar day", -23.44, -85.0, kBandDay, kBandDay},
      {"December, 55 S: nautical at midnight, day at noon", -23.44, -55.0, kBandNautical, kBandDay},
      {"June, 60 N: nautical at midnight, day at noon", 23.44, 60.0, kBandNautical, kBandDay},
      {"June, 50 N: astronomical at midnight", 23.44, 50.0, kBandAstronomical, kBandDay},
      {"June, 75 N: day at midnight", 23.44, 75.0, kBandDay, kBandDay},
  };
  const int columns = 720, rows = 360;
  for (const auto& c : cases) {
    const int row = static_cast<int>((90.0 - c.latitude) * rows / 180.0);
    const SubSolarPoint sun = {c.declination, 180.0};
    const std::vector<TwilightBand> bands = Row(sun, columns, rows, row);
    TwilightBand lowest = kBandDay, highest = kBandNight;
    for (TwilightBand b : bands) {
      lowest = b < lowest ? b : lowest;
      highest = b > highest ? b : highest;
    }
    EXPECT_EQ(lowest, c.lowest) << c.name << " (the band at midnight)";
    EXPECT_EQ(highest, c.highest) << c.name << " (the band at noon)";
    EXPECT_EQ(bands[columns / 2], highest) << c.name << ": noon is the row's highest";
  }
}

// Each band's run is centred on the sub-solar point: a Sun over the map's
// edge gives a row that reads the same from either end.
TEST(TwilightRowBands, BandsWrapSymmetricallyAtTheMapsEdge) {
  const SubSolarPoint sun = {5.0, 0.0};
  for (int row : {10, 60, 100, 150}) {
    const std::vector<TwilightBand> bands = Row(sun, 400, 200, row);
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(bands[static_cast<std::size_t>(x)], bands[static_cast<std::size_t>(399 - x)]) << "row " << row << ", column " << x;
    }
    EXPECT_EQ(bands[0], kBandDay) << "row " << row << ": the Sun stands over the edge";
  }
}

// Over each 4 by 4 block the dither lights the band's share of the pixels,
// in the same pattern wherever the block lies.
TEST(TwilightDither, LightsTheBandsShareOfEachBlock) {
  for (int b = kBandNight; b <= kBandDay; ++b) {
    for (int top = 0; top < 12; top += 4) {
      for (int left = 0; left < 12; left += 4) {
        int lit = 0;
        for (int y = top; y < top + 4; ++y)
          for (int x = left; x < left + 4; ++x) lit += TwilightDitherLit(static_cast<TwilightBand>(b), x, y) ? 1 : 0;
        EXPECT_EQ(lit, 4 * b) << TwilightBandName(static_cast<TwilightBand>(b)) << " at (" << left << ", " << top << ")";
      }
    }
  }
}

TEST(TwilightBlend, StepsFromTheNightTwinToTheDayColourInQuarters) {
  const RGBQUAD day = {164, 216, 0, 0};   // blue, green, red
  const RGBQUAD night = {82, 108, 0, 0};
  const struct {
    TwilightBand band;
    DWORD rgb;
  } cases[] = {
      {kBandNight, 0x006C52}, {kBandAstronomical, 0x008766}, {kBandNautical, 0x00A27B},
      {kBandCivil, 0x00BD8F}, {kBandDay, 0x00D8A4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TwilightBlend(day, night, c.band), c.rgb) << TwilightBandName(c.band);
  }
}

TEST(TwilightBandName, NamesEveryBand) {
  EXPECT_STREQ(TwilightBandName(kBandDay), "day");
  EXPECT_STREQ(TwilightBandName(kBandCivil), "civil");
  EXPECT_STREQ(TwilightBandName(kBandNautical), "nautical");
  EXPECT_STREQ(TwilightBandName(kBandAstronomical), "astronomical");
  EXPECT_STREQ(TwilightBandName(kBandNight), "night");
}

}  // namespace

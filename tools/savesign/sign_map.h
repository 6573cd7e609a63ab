// The start-up sign's small world map: the world picture reduced by area
// averaging, each pixel sorted into sea, ice, dry or green land and painted
// in a few VGA colours of its kind, by day or, at half brightness as the
// saver draws it, by night, mixed by ordered dithering.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/formats/vga_palette.h"
#include "tools/savesign/dib_reader.h"

namespace sign_map {

inline constexpr int kMapWidth = 232;
inline constexpr int kMapHeight = 116;
// The Sun over 0 deg E, 18 deg N: Europe and Africa by day, the Pacific by
// night.
inline constexpr double kSunLongitude = 0.0, kSunLatitude = 18.0;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kPairPenalty = 0.3;

struct Rgb {
  double red, green, blue;
};

// Mean day colour of the world picture over the source box of map pixel
// (x, y).
inline Rgb area_colour(const DibPicture& earth, int x, int y) {
  int x0 = x * earth.width / kMapWidth, x1 = (x + 1) * earth.width / kMapWidth;
  int y0 = y * earth.height / kMapHeight, y1 = (y + 1) * earth.height / kMapHeight;
  Rgb sum{0, 0, 0};
  for (int sy = y0; sy < y1; ++sy)
    for (int sx = x0; sx < x1; ++sx) {
      const DibColour& c = earth.colours[earth.at(sx, sy)];
      sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
    }
  double n = static_cast<double>((x1 - x0) * (y1 - y0));
  return {sum.red / n, sum.green / n, sum.blue / n};
}

// Whether the Sun is above the horizon at the centre of map pixel (x, y):
// cos z = sin(phi) sin(delta) + cos(phi) cos(delta) cos(lambda - lambda_sun).
inline bool in_daylight(int x, int y) {
  double latitude = (90.0 - (y + 0.5) * 180.0 / kMapHeight) * kPi / 180;
  double longitude = (-180.0 + (x + 0.5) * 360.0 / kMapWidth) * kPi / 180;
  double delta = kSunLatitude * kPi / 180, lambda = kSunLongitude * kPi / 180;
  return std::sin(latitude) * std::sin(delta) + std::cos(latitude) * std::cos(delta) * std::cos(longitude - lambda) > 0;
}

// Each kind of surface is painted in its own few VGA colours, by day and
// by night (where everything is at half brightness), so that a dither
// never scatters colours that the Earth does not show: the sea in blues,
// green land in greens, dry land in yellows, ice in greys and white.
enum class Surface { kSea, kIce, kDry, kGreen };

inline Surface classify(const Rgb& c) {
  double lowest = std::min({c.red, c.green, c.blue}), highest = std::max({c.red, c.green, c.blue});
  if (lowest > 140 && highest - lowest < 50) return Surface::kIce;  // bright and colourless
  if (c.blue > c.red && c.blue > c.green * 0.9) return Surface::kSea;
  if (c.red > c.green * 0.95) return Surface::kDry;
  return Surface::kGreen;
}

inline std::vector<std::uint8_t> surface_colours(Surface s, bool day) {
  switch (s) {
    case Surface::kSea: return day ? std::vector<std::uint8_t>{vga::kBlack, vga::kDarkBlue, vga::kBlue}
                                   : std::vector<std::uint8_t>{vga::kBlack, vga::kDarkBlue};
    case Surface::kIce: return day ? std::vector<std::uint8_t>{vga::kLightGrey, vga::kWhite}
                                   : std::vector<std::uint8_t>{vga::kDarkGrey, vga::kLightGrey};
    case Surface::kDry: return day ? std::vector<std::uint8_t>{vga::kDarkYellow, vga::kYellow, vga::kLightGrey}
                                   : std::vector<std::uint8_t>{vga::kBlack, vga::kDarkYellow};
    case Surface::kGreen: return day ? std::vector<std::uint8_t>{vga::kDarkGreen, vga::kGreen}
                                     : std::vector<std::uint8_t>{vga::kBlack, vga::kDarkGreen};
  }
  return {vga::kBlack};
}

// The two of `choices` whose mixture comes nearest to the colour, and the
// share of the second in it (0 to 1). A pair of colours far apart pays a
// little for the coarse pattern its mixture makes (Yliluoma, "Arbitrary-
// palette positional dithering", 2011, with a simpler penalty).
struct Mixture {
  std::uint8_t first, second;
  double share;
};

inline double distance2(const Rgb& a, const Rgb& b) {
  double dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

inline Rgb vga_rgb(std::uint8_t index) {
  const VgaColour& v = kVgaPalette[index];
  return {static_cast<double>(v.red), static_cast<double>(v.green), static_cast<double>(v.blue)};
}

inline Mixture best_mixture(const std::vector<std::uint8_t>& choices, const Rgb& c) {
  Mixture best{choices.front(), choices.front(), 0};
  double best_cost = 1e30;
  for (std::uint8_t i : choices)
    for (std::uint8_t j : choices) {
      Rgb a = vga_rgb(i), b = vga_rgb(j);
      double span = distance2(a, b);
      double share = 0;
      if (span > 0)
        share = std::clamp(((c.red - a.red) * (b.red - a.red) + (c.green - a.green) * (b.green - a.green) +
                            (c.blue - a.blue) * (b.blue - a.blue)) / span, 0.0, 1.0);
      Rgb mix{a.red + (b.red - a.red) * share, a.green + (b.green - a.green) * share, a.blue + (b.blue - a.blue) * share};
      double cost = distance2(c, mix) + kPairPenalty * span * share * (1 - share);
      if (cost < best_cost) {
        best_cost = cost;
        best = {i, j, share};
      }
    }
  return best;
}

// Bayer's 4 by 4 threshold matrix (B. E. Bayer, "An optimum method for
// two-level rendition of continuous-tone pictures", ICC 1973), 0 to 15.
inline constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// The Blue Marble's sea and forests are darker than the VGA's dark blue
// and dark green; they are brightened so that they show in them.
inline double surface_lift(Surface s) {
  switch (s) {
    case Surface::kSea: return 2.2;
    case Surface::kGreen: return 1.6;
    case Surface::kDry:
    case Surface::kIce: return 1.0;
  }
  return 1.0;
}

// The map in day and night colours, rows from the top: each pixel's mean
// colour, brightened for its kind of surface, halved at night, and drawn
// as the nearest mixture of two of its kind's colours, the share of the
// second set against the Bayer threshold of the pixel's place.
inline std::vector<std::uint8_t> paint_map(const DibPicture& earth) {
  std::vector<std::uint8_t> map(static_cast<std::size_t>(kMapWidth) * kMapHeight);
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) {
      Rgb c = area_colour(earth, x, y);
      const bool day = in_daylight(x, y);
      const Surface surface = classify(c);
      const std::vector<std::uint8_t> choices = surface_colours(surface, day);
      const double lift = surface_lift(surface);
      c = {std::min(255.0, c.red * lift), std::min(255.0, c.green * lift), std::min(255.0, c.blue * lift)};
      if (!day) c = {std::floor(c.red / 2), std::floor(c.green / 2), std::floor(c.blue / 2)};
      Mixture m = best_mixture(choices, c);
      double threshold = (kBayer[y % 4][x % 4] + 0.5) / 16;
      map[static_cast<std::size_t>(y) * kMapWidth + x] = threshold < m.share ? m.second : m.first;
    }
  return map;
}

}  // namespace sign_map

// Makes icon group 100, the program's icon: a 32 by 32, 16-colour picture
// of the Earth as a globe, its left half in daylight and its right half in
// night, with the mask that leaves everything around the globe transparent.
//
//   appicon <world.ppm> <lumsave.ico> <look.ppm>
//
// The input is an equirectangular world picture (180 deg W at the left
// edge, north up, RGB). The globe is its orthographic view from above
// latitude 15 deg N, longitude 15 deg E (Snyder, Map Projections: A Working
// Manual, USGS 1987, p. 150, inverse orthographic); every point is sorted
// into sea, ice, desert or green land and painted in that kind's VGA day or
// night colour. The rendering shows the icon through its mask on light grey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/formats/byte_writer.h"
#include "tools/formats/dib_writer.h"
#include "tools/formats/four_bit.h"
#include "tools/formats/netpbm.h"

namespace {

constexpr int kSize = 32;
constexpr double kCentre = 16.0;  // continuous coordinates: column c spans c to c + 1
constexpr double kRadius = 15.0;
constexpr int kSubsamples = 6;
constexpr double kPi = 3.141592653589793;
constexpr double kViewLatitude = 15.0 * kPi / 180;
constexpr double kViewLongitude = 15.0 * kPi / 180;
// Direction of the Sun in view coordinates (x right, y up, z towards the
// viewer): from the left and a little above, so the terminator runs from
// the top slightly right of the middle to the bottom slightly left of it.
constexpr double kSunX = -0.96, kSunY = 0.28, kSunZ = 0.0;

enum class Surface { kSea, kIce, kDesert, kGreen };

struct Rgb {
  double red, green, blue;
};

Rgb sample_world(const netpbm::Raster& world, double latitude, double longitude) {
  double u = (longitude / (2 * kPi) + 0.5) * world.width;
  double v = (0.5 - latitude / kPi) * world.height;
  int x = static_cast<int>(std::floor(u));
  x = ((x % world.width) + world.width) % world.width;
  int y = std::clamp(static_cast<int>(std::floor(v)), 0, world.height - 1);
  return {static_cast<double>(world.at(x, y, 0)), static_cast<double>(world.at(x, y, 1)),
          static_cast<double>(world.at(x, y, 2))};
}

// Latitude and longitude in radians of the globe point at view coordinates
// (x, y) in units of the radius, inside the disc.
void globe_point(double x, double y, double& latitude, double& longitude) {
  double rho = std::hypot(x, y);
  if (rho < 1e-12) {
    latitude = kViewLatitude;
    longitude = kViewLongitude;
    return;
  }
  double c = std::asin(std::min(rho, 1.0));
  latitude = std::asin(std::cos(c) * std::sin(kViewLatitude) + y * std::sin(c) * std::cos(kViewLatitude) / rho);
  longitude = kViewLongitude + std::atan2(x * std::sin(c), rho * std::cos(kViewLatitude) * std::cos(c) -
                                                               y * std::sin(kViewLatitude) * std::sin(c));
}

Surface classify(const Rgb& c) {
  double lowest = std::min({c.red, c.green, c.blue}), highest = std::max({c.red, c.green, c.blue});
  if (lowest > 150 && highest - lowest < 40) return Surface::kIce;  // bright and colourless
  if (c.blue > c.red && c.blue > c.green * 0.9) return Surface::kSea;
  if (c.red > c.green * 0.95) return Surface::kDesert;
  return Surface::kGreen;
}

std::uint8_t surface_colour(Surface s, bool day) {
  switch (s) {
    case Surface::kSea: return day ? vga::kBlue : vga::kDarkBlue;
    case Surface::kIce: return day ? vga::kWhite : vga::kDarkGrey;
    case Surface::kDesert: return day ? vga::kYellow : vga::kDarkYellow;
    case Surface::kGreen: return day ? vga::kGreen : vga::kDarkGreen;
  }
  return vga::kBlack;
}

// Colour of one icon pixel, or nothing (transparent) when less than half
// of it lies on the globe.
struct IconPixel {
  bool opaque = false;
  std::uint8_t colour = vga::kBlack;
};

IconPixel paint_pixel(const netpbm::Raster& world, int column, int row) {
  Rgb sum{0, 0, 0};
  int inside = 0;
  double light = 0;
  for (int j = 0; j < kSubsamples; ++j)
    for (int i = 0; i < kSubsamples; ++i) {
      double x = (column + (i + 0.5) / kSubsamples - kCentre) / kRadius;
      double y = (kCentre - row - (j + 0.5) / kSubsamples) / kRadius;
      if (x * x + y * y >= 1) continue;
      double latitude = 0, longitude = 0;
      globe_point(x, y, latitude, longitude);
      Rgb c = sample_world(world, latitude, longitude);
      sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue};
      light += x * kSunX + y * kSunY + std::sqrt(1 - x * x - y * y) * kSunZ;
      ++inside;
    }
  if (inside * 2 < kSubsamples * kSubsamples) return {};
  Rgb mean{sum.red / inside, sum.green / inside, sum.blue / inside};
  return {true, surface_colour(classify(mean), light > 0)};
}

ByteWriter icon_file(const std::vector<IconPixel>& icon) {
  std::vector<std::uint8_t> colours;
  for (const IconPixel& p : icon) colours.push_back(p.colour);
  std::vector<std::uint8_t> xor_bits = pack_four_bit_rows(colours, kSize, kSize);
  // AND mask: one bit per pixel, 1 transparent, most significant bit the
  // leftmost pixel, rows bottom first, 4 bytes a row.
  std::vector<std::uint8_t> and_bits;
  for (int row = kSize - 1; row >= 0; --row)
    for (int byte = 0; byte < kSize / 8; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (!icon[row * kSize + byte * 8 + bit].opaque) bits |= static_cast<std::uint8_t>(0x80 >> bit);
      and_bits.push_back(bits);
    }

  ByteWriter image;
  write_dib_header(image, {.width = kSize,
                           .height = 2 * kSize,  // the colour bits and the mask, one above the other
                           .bit_count = 4,
                           .size_image = static_cast<std::uint32_t>(xor_bits.size() + and_bits.size())});
  write_vga_colour_table(image);
  image.append(xor_bits);
  image.append(and_bits);

  // ICONDIR (reserved, type 1 = icon, one image) and its one ICONDIRENTRY.
  ByteWriter file;
  file.u16(0);
  file.u16(1);
  file.u16(1);
  file.u8(kSize);
  file.u8(kSize);
  file.u8(16);  // colours
  file.u8(0);
  file.u16(1);  // planes
  file.u16(4);  // bits per pixel
  file.u32(static_cast<std::uint32_t>(image.size()));
  file.u32(6 + 16);
  file.append(image.bytes());
  return file;
}

netpbm::Raster look(const std::vector<IconPixel>& icon) {
  netpbm::Raster r{kSize, kSize, 3, {}};
  for (const IconPixel& p : icon) {
    VgaColour c = p.opaque ? kVgaPalette[p.colour] : kVgaPalette[vga::kLightGrey];
    r.samples.insert(r.samples.end(), {c.red, c.green, c.blue});
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: appicon <world.ppm> <lumsave.ico> <look.ppm>\n");
    return 2;
  }
  try {
    netpbm::Raster world = netpbm::read(argv[1]);
    if (world.channels != 3 || world.width != 2 * world.height)
      throw std::runtime_error("appicon: the input must be a 2:1 equirectangular RGB picture");
    std::vector<IconPixel> icon;
    for (int row = 0; row < kSize; ++row)
      for (int column = 0; column < kSize; ++column) icon.push_back(paint_pixel(world, column, row));
    ByteWriter file = icon_file(icon);
    file.save(argv[2]);
    netpbm::write(argv[3], look(icon));
    std::printf("appicon: %zu bytes of icon file\n", file.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

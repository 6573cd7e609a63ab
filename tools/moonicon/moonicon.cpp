// Makes the MOONICON resource: a 32 by 32, 4-bit picture of the Moon's near
// side in the VGA palette's dark grey, light grey and white, black outside
// the disc, with the red marker pixel at column 20, row 14.
//
//   moonicon <moon.pgm> <moonicon.bmp> <look.ppm>
//
// The input is an equirectangular map of the Moon (0 deg longitude in the
// middle column, north up, grey). The near side is projected
// orthographically onto the disc: a point (x, y) of the disc, in units of
// the radius from its centre with y up, shows selenographic latitude
// asin(y) and longitude atan2(x, sqrt(1 - x^2 - y^2)) (Snyder, Map
// Projections: A Working Manual, USGS 1987, p. 150, inverse orthographic
// at centre 0, 0). The rendering shows the icon through its mask on blue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/formats/byte_writer.h"
#include "tools/formats/dib_writer.h"
#include "tools/formats/four_bit.h"
#include "tools/formats/moon_disc.h"
#include "tools/formats/netpbm.h"

namespace {

constexpr int kSize = 32;
// The disc in continuous icon coordinates (pixel column c spans c to c + 1):
// centred on the line between columns 15 and 16 and on the middle of row 14,
// radius 14, so that it covers columns 2 to 29 and rows 1 to 27.
constexpr double kCentreX = 16.0;
constexpr double kCentreY = 14.5;
constexpr double kRadius = 14.0;
constexpr int kSubsamples = 8;  // per pixel side
constexpr int kMarkerColumn = 20;
constexpr int kMarkerRow = 14;
constexpr double kPi = 3.141592653589793;

// Brightness of the map at a latitude and longitude in radians, bilinear
// between the map's pixel centres, longitude wrapping around.
double sample_map(const netpbm::Raster& map, double latitude, double longitude) {
  double u = (longitude / (2 * kPi) + 0.5) * map.width - 0.5;
  double v = (0.5 - latitude / kPi) * map.height - 0.5;
  v = std::clamp(v, 0.0, map.height - 1.0);
  int x0 = static_cast<int>(std::floor(u));
  int y0 = static_cast<int>(std::floor(v));
  double fx = u - x0, fy = v - y0;
  auto at = [&](int x, int y) {
    x = ((x % map.width) + map.width) % map.width;
    y = std::min(y, map.height - 1);
    return static_cast<double>(map.at(x, y));
  };
  double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Brightness seen at a point of the disc, in units of the radius with y up;
// points on or past the limb are pulled just inside it.
double disc_brightness(const netpbm::Raster& map, double x, double y) {
  double r = std::hypot(x, y);
  if (r >= 0.999) {
    x *= 0.999 / r;
    y *= 0.999 / r;
  }
  double z = std::sqrt(1 - x * x - y * y);
  return sample_map(map, std::asin(y), std::atan2(x, z));
}

// Mean brightness over one icon pixel, from an 8 by 8 grid of samples.
double pixel_brightness(const netpbm::Raster& map, int column, int row) {
  double sum = 0;
  for (int j = 0; j < kSubsamples; ++j)
    for (int i = 0; i < kSubsamples; ++i) {
      double px = column + (i + 0.5) / kSubsamples;
      double py = row + (j + 0.5) / kSubsamples;
      sum += disc_brightness(map, (px - kCentreX) / kRadius, (kCentreY - py) / kRadius);
    }
  return sum / (kSubsamples * kSubsamples);
}

// The brightness below which a pixel shows dark grey (the maria) and above
// which it shows white (the brightest craters and rays), as fractions of
// the disc's pixels: the maria cover about a third of the near side.
constexpr double kDarkShare = 0.33;
constexpr double kWhiteShare = 0.05;

double share_threshold(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  std::size_t at = static_cast<std::size_t>(share * (values.size() - 1));
  return values[at];
}

std::vector<std::uint8_t> paint_icon(const netpbm::Raster& map) {
  std::vector<double> brightness(kSize * kSize, -1);
  std::vector<double> disc;
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column)
      if (moon_pixel_opaque(column, row)) {
        brightness[row * kSize + column] = pixel_brightness(map, column, row);
        disc.push_back(brightness[row * kSize + column]);
      }
  const double dark_below = share_threshold(disc, kDarkShare);
  const double white_above = share_threshold(disc, 1 - kWhiteShare);

  std::vector<std::uint8_t> icon(kSize * kSize, vga::kBlack);
  for (int i = 0; i < kSize * kSize; ++i) {
    if (brightness[i] < 0) continue;
    icon[i] = brightness[i] < dark_below ? vga::kDarkGrey : brightness[i] > white_above ? vga::kWhite : vga::kLightGrey;
  }
  // The marker takes its right neighbour's colour when the saver removes
  // it, and that neighbour is dark grey.
  icon[kMarkerRow * kSize + kMarkerColumn] = vga::kRed;
  icon[kMarkerRow * kSize + kMarkerColumn + 1] = vga::kDarkGrey;
  return icon;
}

ByteWriter moon_dib(const std::vector<std::uint8_t>& icon) {
  ByteWriter dib;
  write_dib_header(dib, {.width = kSize, .height = kSize, .bit_count = 4});
  write_vga_colour_table(dib);
  dib.append(pack_four_bit_rows(icon, kSize, kSize));
  return dib;
}

netpbm::Raster look(const std::vector<std::uint8_t>& icon) {
  netpbm::Raster r{kSize, kSize, 3, {}};
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) {
      VgaColour c = moon_pixel_opaque(column, row) ? kVgaPalette[icon[row * kSize + column]] : VgaColour{0, 0, 128};
      r.samples.insert(r.samples.end(), {c.red, c.green, c.blue});
    }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: moonicon <moon.pgm> <moonicon.bmp> <look.ppm>\n");
    return 2;
  }
  try {
    netpbm::Raster map = netpbm::read(argv[1]);
    if (map.channels != 1 || map.width != 2 * map.height)
      throw std::runtime_error("moonicon: the input must be a grey 2:1 equirectangular map");
    std::vector<std::uint8_t> icon = paint_icon(map);
    ByteWriter dib = moon_dib(icon);
    bitmap_file(dib, 40 + 64).save(argv[2]);
    netpbm::write(argv[3], look(icon));
    std::printf("moonicon: %zu bytes of DIB\n", dib.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

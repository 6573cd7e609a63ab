// Makes the EARTH resource: the 620 by 310 colour world picture with its
// two-half colour table. Input is the world picture already resampled to
// 620 by 310 (a P6 file, rows from the top, 180 deg W at the left edge, north
// up); the colours are reduced with libimagequant to at most 116, which go to
// colour-table indexes 128 to 243, with their half-brightness night twins at
// 0 to 115. Every stored pixel is a day index, so the stored map is all day.
//
//   earthmap <620x310.ppm> <earth.bmp> <day.ppm> <day-and-night.ppm>
//
// The two renderings show the picture as stored, and with its night side
// (the Sun over 0 deg E, 18 deg N) turned to night by clearing bit 7 of
// each pixel there, as the saver does.
#include <libimagequant.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/formats/byte_writer.h"
#include "tools/formats/dib_writer.h"
#include "tools/formats/netpbm.h"

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 310;
constexpr int kDayColours = 116;
constexpr int kDayBase = 128;
// Floyd-Steinberg strength: full dithering keeps the ocean's depth gradient
// and the deserts' shading without bands at 116 colours.
constexpr float kDitherLevel = 1.0f;

struct Rgb {
  std::uint8_t red, green, blue;
};

// The quantizer's result: a palette of at most 116 colours and one palette
// index per pixel, rows from the top.
struct Quantized {
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indexes;
};

template <typename T, void (*Destroy)(T*)>
struct Deleter {
  void operator()(T* p) const { Destroy(p); }
};
using AttrPtr = std::unique_ptr<liq_attr, Deleter<liq_attr, liq_attr_destroy>>;
using ImagePtr = std::unique_ptr<liq_image, Deleter<liq_image, liq_image_destroy>>;
using ResultPtr = std::unique_ptr<liq_result, Deleter<liq_result, liq_result_destroy>>;

Quantized quantize(const netpbm::Raster& picture) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) rgba.push_back(picture.at(x, y, c));
      rgba.push_back(255);
    }

  AttrPtr attr(liq_attr_create());
  liq_set_max_colors(attr.get(), kDayColours);
  liq_set_speed(attr.get(), 1);  // slowest, most thorough search
  ImagePtr image(liq_image_create_rgba(attr.get(), rgba.data(), kWidth, kHeight, 0));
  liq_result* raw = nullptr;
  if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
    throw std::runtime_error("earthmap: quantization failed");
  ResultPtr result(raw);
  liq_set_dithering_level(result.get(), kDitherLevel);

  Quantized q;
  q.indexes.resize(static_cast<std::size_t>(kWidth) * kHeight);
  if (liq_write_remapped_image(result.get(), image.get(), q.indexes.data(), q.indexes.size()) != LIQ_OK)
    throw std::runtime_error("earthmap: remapping failed");
  const liq_palette* palette = liq_get_palette(result.get());
  for (unsigned i = 0; i < palette->count; ++i)
    q.palette.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
  return q;
}

// Day colour i at 128 + i, its night twin (each channel halved, rounded
// down) at i, black everywhere else.
std::array<Rgb, 256> colour_table(const std::vector<Rgb>& day) {
  std::array<Rgb, 256> table{};
  for (std::size_t i = 0; i < day.size(); ++i) {
    table[kDayBase + i] = day[i];
    table[i] = {static_cast<std::uint8_t>(day[i].red / 2), static_cast<std::uint8_t>(day[i].green / 2),
                static_cast<std::uint8_t>(day[i].blue / 2)};
  }
  return table;
}

ByteWriter earth_dib(const Quantized& q, const std::array<Rgb, 256>& table) {
  ByteWriter dib;
  write_dib_header(dib, {.width = kWidth, .height = kHeight, .bit_count = 8});
  for (const Rgb& c : table) {
    dib.u8(c.blue);
    dib.u8(c.green);
    dib.u8(c.red);
    dib.u8(0);
  }
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = 0; x < kWidth; ++x) dib.u8(kDayBase + q.indexes[static_cast<std::size_t>(y) * kWidth + x]);
  return dib;
}

// Whether the Sun, standing over 0 deg E, 18 deg N, is below the horizon at
// the centre of map pixel (x, y): cos z = sin(phi) sin(delta) +
// cos(phi) cos(delta) cos(lambda) <= 0.
bool at_night(int x, int y) {
  constexpr double kDegree = 3.141592653589793 / 180;
  double latitude = (90.0 - (y + 0.5) * 180.0 / kHeight) * kDegree;
  double longitude = (-180.0 + (x + 0.5) * 360.0 / kWidth) * kDegree;
  double delta = 18 * kDegree;
  return std::sin(latitude) * std::sin(delta) + std::cos(latitude) * std::cos(delta) * std::cos(longitude) <= 0;
}

netpbm::Raster render(const Quantized& q, const std::array<Rgb, 256>& table, bool with_night) {
  netpbm::Raster r{kWidth, kHeight, 3, {}};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int index = kDayBase + q.indexes[static_cast<std::size_t>(y) * kWidth + x];
      if (with_night && at_night(x, y)) index &= 0x7F;
      r.samples.insert(r.samples.end(), {table[index].red, table[index].green, table[index].blue});
    }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: earthmap <620x310.ppm> <earth.bmp> <day.ppm> <day-and-night.ppm>\n");
    return 2;
  }
  try {
    netpbm::Raster picture = netpbm::read(argv[1]);
    if (picture.width != kWidth || picture.height != kHeight || picture.channels != 3)
      throw std::runtime_error("earthmap: the input must be a 620 by 310 RGB picture");
    Quantized q = quantize(picture);
    std::array<Rgb, 256> table = colour_table(q.palette);
    ByteWriter dib = earth_dib(q, table);
    bitmap_file(dib, 40 + 1024).save(argv[2]);
    netpbm::write(argv[3], render(q, table, false));
    netpbm::write(argv[4], render(q, table, true));
    std::printf("earthmap: %zu day colours, %zu bytes of DIB\n", q.palette.size(), dib.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

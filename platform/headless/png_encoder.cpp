#include "platform/headless/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/gdi/surface_image.h"

namespace lum::platform::headless {

namespace {

// What the picture is, for the PNG header.
struct Layout {
  int width = 0;
  int height = 0;
  int bit_depth = 8;
  int color_type = PNG_COLOR_TYPE_RGB;
  std::vector<png_color> palette;  // indexed pictures only
};

// Measured on the saver's frames at 1920 by 1080 and 3840 by 2160 on every
// depth (bench/png.cpp): no filter at level 1 is as fast as anything tried
// and within a few per cent of the smallest file on 8 and 32 bits; the
// filters (Sub, Up, Paeth, adaptive) and higher levels cost time and save
// little on rows that are mostly black, and run-length coding alone makes
// 32-bit files three times larger.
void choose_compression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
}

// libpng reports errors by longjmp; everything with a destructor is made
// before setjmp and outlives it, and `row(y)` gives row y ready for libpng
// (one byte a pixel for indexed pictures, which libpng packs).
template <class Row>
bool encode(std::FILE* out, const Layout& layout, Row&& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
  choose_compression(png);
  png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bit_depth, layout.color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
  png_write_info(png, info);
  if (layout.bit_depth < 8) png_set_packing(png);
  for (int y = 0; y < layout.height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(out) == 0 && !std::ferror(out);
}

png_color to_png(std::uint32_t rgb) {
  return png_color{png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
}

// One row of 0x00RRGGBB pixels as R, G, B bytes.
void to_rgb_bytes(const std::uint32_t* source, int width, std::uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    out[0] = std::uint8_t(source[x] >> 16);
    out[1] = std::uint8_t(source[x] >> 8);
    out[2] = std::uint8_t(source[x]);
    out += 3;
  }
}

bool encode_indexed(std::FILE* out, const gdi::Surface& screen) {
  Layout layout{screen.width(), screen.height(), screen.bits(), PNG_COLOR_TYPE_PALETTE, {}};
  for (std::uint32_t colour : gdi::colour_lookup(screen)) layout.palette.push_back(to_png(colour));
  return encode(out, layout, [&screen](int y) { return screen.row8(y); });
}

}  // namespace

bool encode_screen_png(std::FILE* out, const gdi::Surface& screen) {
  if (screen.width() <= 0 || screen.height() <= 0) return false;
  if (!screen.is_wide()) return encode_indexed(out, screen);
  return encode_rgb_png(out, screen.width(), screen.height(),
                        {screen.row32(0), std::size_t(screen.width()) * std::size_t(screen.height())});
}

bool encode_rgb_png(std::FILE* out, int width, int height, std::span<const std::uint32_t> rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height)) return false;
  const Layout layout{width, height, 8, PNG_COLOR_TYPE_RGB, {}};
  std::vector<std::uint8_t> bytes(std::size_t(width) * 3);
  return encode(out, layout, [&](int y) {
    to_rgb_bytes(rgb.data() + std::size_t(y) * std::size_t(width), width, bytes.data());
    return bytes.data();
  });
}

}  // namespace lum::platform::headless

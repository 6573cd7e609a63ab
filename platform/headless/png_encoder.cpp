#include "platform/headless/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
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

Layout indexed_layout(const gdi::Surface& screen, const std::vector<std::uint32_t>& colours, int width, int height) {
  Layout layout{width, height, screen.bits(), PNG_COLOR_TYPE_PALETTE, {}};
  for (std::uint32_t colour : colours) layout.palette.push_back(to_png(colour));
  return layout;
}

bool encode_indexed(std::FILE* out, const gdi::Surface& screen) {
  return encode(out, indexed_layout(screen, gdi::colour_lookup(screen), screen.width(), screen.height()),
                [&screen](int y) { return screen.row8(y); });
}

// Row y of the scaled picture, made from the screen's row y / scale into
// `row` (the picture's width of pixels), which is made anew only when that
// screen row changes: a screen row stands for `scale` picture rows.
template <class Pixel>
class ScaledRows {
 public:
  ScaledRows(const ScaledPicture& picture, int screenWidth, int screenHeight, Pixel black)
      : picture_(picture), screenWidth_(screenWidth), screenHeight_(screenHeight),
        row_(std::size_t(picture.width), black), black_(black) {}

  template <class ScreenRow>
  const Pixel* at(int y, ScreenRow&& screenRow) {
    const int sy = y / picture_.scale;
    if (sy == made_) return row_.data();
    made_ = sy;
    const int across = std::min(screenWidth_, picture_.width / picture_.scale);
    const auto margin = row_.begin() + std::ptrdiff_t(sy < screenHeight_ ? across * picture_.scale : 0);
    std::fill(margin, row_.end(), black_);
    if (sy >= screenHeight_) return row_.data();
    const auto source = screenRow(sy);
    for (int x = 0; x < across; ++x)
      std::fill_n(row_.begin() + std::ptrdiff_t(x) * picture_.scale, picture_.scale, Pixel(source[x]));
    return row_.data();
  }

 private:
  ScaledPicture picture_;
  int screenWidth_, screenHeight_;
  std::vector<Pixel> row_;
  Pixel black_;
  int made_ = -1;
};

bool encode_scaled_indexed(std::FILE* out, const gdi::Surface& screen, const std::vector<std::uint32_t>& colours,
                           std::uint8_t black, const ScaledPicture& picture) {
  ScaledRows<std::uint8_t> rows(picture, screen.width(), screen.height(), black);
  return encode(out, indexed_layout(screen, colours, picture.width, picture.height),
                [&](int y) { return rows.at(y, [&](int sy) { return screen.row8(sy); }); });
}

// An indexed screen's colours or a 32-bit screen's own pixels, as RGB.
bool encode_scaled_rgb(std::FILE* out, const gdi::Surface& screen, const std::vector<std::uint32_t>& colours,
                       const ScaledPicture& picture) {
  const Layout layout{picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, {}};
  ScaledRows<std::uint32_t> rows(picture, screen.width(), screen.height(), 0);
  std::vector<std::uint32_t> looked_up(std::size_t(screen.width()));
  const auto screenRow = [&](int sy) -> const std::uint32_t* {
    if (screen.is_wide()) return screen.row32(sy);
    const std::uint8_t* values = screen.row8(sy);
    for (int x = 0; x < screen.width(); ++x) looked_up[std::size_t(x)] = colours[values[x]];
    return looked_up.data();
  };
  std::vector<std::uint8_t> bytes(std::size_t(picture.width) * 3);
  return encode(out, layout, [&](int y) {
    to_rgb_bytes(rows.at(y, screenRow), picture.width, bytes.data());
    return bytes.data();
  });
}

}  // namespace

bool encode_screen_png(std::FILE* out, const gdi::Surface& screen) {
  if (screen.width() <= 0 || screen.height() <= 0) return false;
  if (!screen.is_wide()) return encode_indexed(out, screen);
  return encode_rgb_png(out, screen.width(), screen.height(),
                        {screen.row32(0), std::size_t(screen.width()) * std::size_t(screen.height())});
}

bool encode_scaled_screen_png(std::FILE* out, const gdi::Surface& screen, const ScaledPicture& picture) {
  if (screen.width() <= 0 || screen.height() <= 0 || picture.width <= 0 || picture.height <= 0 || picture.scale < 1)
    return false;
  const std::vector<std::uint32_t> colours = gdi::colour_lookup(screen);
  const auto black = std::find(colours.begin(), colours.end(), 0u);
  if (black == colours.end()) return encode_scaled_rgb(out, screen, colours, picture);
  return encode_scaled_indexed(out, screen, colours, std::uint8_t(black - colours.begin()), picture);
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

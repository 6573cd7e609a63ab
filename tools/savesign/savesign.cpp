// Makes the SAVESIGN resource: the 367 by 198 start-up sign in the 16 VGA
// colours, run-length encoded (BI_RLE4). It shows the saver's name and the
// words "screen saver" over a small world map in day and night colours with
// the Moon, inside a raised frame, for a light grey screen.
//
//   savesign <earth.bmp> <moonicon.bmp> <title.bdf> <subtitle.bdf> <savesign.bmp> <look.ppm>
//
// The map is painted by sign_map.h with the Sun over 0 deg E, 18 deg N; the
// Moon, over 150 deg E, 10 deg N, is 150 deg from the Sun, so waxing
// gibbous, and is shaded as the saver shades it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/formats/bdf_font.h"
#include "tools/formats/byte_writer.h"
#include "tools/formats/dib_writer.h"
#include "tools/formats/four_bit.h"
#include "tools/formats/moon_disc.h"
#include "tools/formats/netpbm.h"
#include "tools/savesign/dib_reader.h"
#include "tools/savesign/rle4.h"
#include "tools/savesign/sign_map.h"

namespace {

using sign_map::kMapHeight;
using sign_map::kMapWidth;

constexpr int kWidth = 367;
constexpr int kHeight = 198;
constexpr double kMoonLongitude = 150.0, kMoonLatitude = 10.0;
constexpr double kMoonPhase = 150.0 / 360;  // its elongation from the Sun over a full turn

struct Canvas {
  int width, height;
  std::vector<std::uint8_t> pixels;

  Canvas(int w, int h, std::uint8_t colour) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, colour) {}

  void set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y) * width + x] = colour;
  }
  void fill(int left, int top, int w, int h, std::uint8_t colour) {
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) set(x, y, colour);
  }
};

// A bevel `depth` pixels deep around the rectangle (left, top, w, h):
// light on the top and left edges and dark on the bottom and right for a
// raised look, the other way round for a sunken one.
void bevel(Canvas& c, int left, int top, int w, int h, int depth, std::uint8_t top_left, std::uint8_t bottom_right) {
  for (int d = 0; d < depth; ++d) {
    int l = left + d, t = top + d, r = left + w - 1 - d, b = top + h - 1 - d;
    c.fill(l, t, r - l + 1, 1, top_left);
    c.fill(l, t, 1, b - t + 1, top_left);
    c.fill(l, b, r - l + 1, 1, bottom_right);
    c.fill(r, t, 1, b - t + 1, bottom_right);
  }
}

void outline(Canvas& c, int left, int top, int w, int h, std::uint8_t colour) { bevel(c, left, top, w, h, 1, colour, colour); }

void draw_text(Canvas& c, const BdfFont& font, int x, int baseline, const std::string& text, std::uint8_t colour) {
  for (char ch : text) {
    const BdfGlyph& g = font.glyph(ch);
    int top = baseline - g.y_offset - g.height;
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.rows[row][col]) c.set(x + g.x_offset + col, top + row, colour);
    x += g.advance;
  }
}

// The Moon picture shaded to a phase as the saver shades it: the marker
// takes its right neighbour's colour, and in each row the columns outside
// the lit span L..R turn black.
std::vector<std::uint8_t> shaded_moon(const DibPicture& moon, double phase) {
  std::vector<std::uint8_t> icon = moon.indexes;
  icon[14 * 32 + 20] = icon[14 * 32 + 21];
  const double c = std::cos(6.283185307179586 * phase);
  for (int i = 0; i <= 13; ++i) {
    double w = 14 * std::cos(std::asin(i / 14.0));
    int left = phase < 0.5 ? static_cast<int>(16 + c * w) : static_cast<int>(16 - w);
    int right = phase < 0.5 ? static_cast<int>(16 + w) : static_cast<int>(16 - c * w);
    if (left <= 0) continue;
    for (int row : {14 + i, 14 - i})
      for (int x = 0; x < 32; ++x)
        if (x < left || x > right) icon[row * 32 + x] = vga::kBlack;
  }
  return icon;
}

void draw_moon(Canvas& c, const DibPicture& moon, int map_left, int map_top) {
  std::vector<std::uint8_t> icon = shaded_moon(moon, kMoonPhase);
  double v = kMoonLongitude + 180;
  int x = static_cast<int>(kMapWidth * v / 360) + map_left - 16;
  int y = static_cast<int>(kMapHeight - kMapHeight * (90 + kMoonLatitude) / 180) + map_top - 13;
  for (int row = 0; row < 32; ++row)
    for (int col = 0; col < 32; ++col)
      if (moon_pixel_opaque(col, row)) c.set(x + col, y + row, icon[row * 32 + col]);
}

Canvas paint_sign(const DibPicture& earth, const DibPicture& moon, const BdfFont& title, const BdfFont& subtitle) {
  Canvas c(kWidth, kHeight, vga::kLightGrey);
  outline(c, 0, 0, kWidth, kHeight, vga::kBlack);
  bevel(c, 1, 1, kWidth - 2, kHeight - 2, 2, vga::kWhite, vga::kDarkGrey);

  const std::string name = "Lumaterra";
  const std::string words = "screen saver";
  int title_baseline = 6 + title.ascent;
  int title_x = (kWidth - title.text_width(name)) / 2;
  draw_text(c, title, title_x + 1, title_baseline + 1, name, vga::kWhite);
  draw_text(c, title, title_x, title_baseline, name, vga::kDarkBlue);
  int subtitle_baseline = title_baseline + subtitle.ascent + 3;
  draw_text(c, subtitle, (kWidth - subtitle.text_width(words)) / 2, subtitle_baseline, words, vga::kBlack);

  int map_left = (kWidth - kMapWidth) / 2;
  int map_top = kHeight - 9 - kMapHeight;
  bevel(c, map_left - 2, map_top - 2, kMapWidth + 4, kMapHeight + 4, 1, vga::kDarkGrey, vga::kWhite);
  outline(c, map_left - 1, map_top - 1, kMapWidth + 2, kMapHeight + 2, vga::kBlack);
  std::vector<std::uint8_t> map = sign_map::paint_map(earth);
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x) c.set(map_left + x, map_top + y, map[static_cast<std::size_t>(y) * kMapWidth + x]);
  draw_moon(c, moon, map_left, map_top);
  return c;
}

ByteWriter sign_dib(const Canvas& c) {
  std::vector<std::uint8_t> encoded = rle4::encode(c.pixels, c.width, c.height);
  ByteWriter dib;
  write_dib_header(dib, {.width = c.width,
                         .height = c.height,
                         .bit_count = 4,
                         .compression = 2,  // BI_RLE4
                         .size_image = static_cast<std::uint32_t>(encoded.size())});
  write_vga_colour_table(dib);
  dib.append(encoded);
  return dib;
}

netpbm::Raster look(const Canvas& c) {
  netpbm::Raster r{c.width, c.height, 3, {}};
  for (std::uint8_t index : c.pixels) {
    const VgaColour& v = kVgaPalette[index];
    r.samples.insert(r.samples.end(), {v.red, v.green, v.blue});
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: savesign <earth.bmp> <moonicon.bmp> <title.bdf> <subtitle.bdf> <savesign.bmp> <look.ppm>\n");
    return 2;
  }
  try {
    DibPicture earth = read_bitmap_file(argv[1]);
    DibPicture moon = read_bitmap_file(argv[2]);
    if (moon.width != 32 || moon.height != 32) throw std::runtime_error("savesign: the Moon picture must be 32 by 32");
    BdfFont title = read_bdf(argv[3]);
    BdfFont subtitle = read_bdf(argv[4]);
    Canvas sign = paint_sign(earth, moon, title, subtitle);
    ByteWriter dib = sign_dib(sign);
    bitmap_file(dib, 40 + 64).save(argv[5]);
    netpbm::write(argv[6], look(sign));
    std::printf("savesign: %zu bytes of DIB\n", dib.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

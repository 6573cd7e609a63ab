// Makes the SUNMARK resource: a 32 by 32, 4-bit picture in the VGA palette
// of a small Sun, black (transparent) around it, and the mask table that
// shows exactly its coloured pixels, for the saver's source.
//
//   sunmark <sunmark.bmp> <mask.inc> <look.ppm>
//
// The Sun is drawn from its definition below, about the centre of pixel
// (15, 15): a yellow disc in a red ring, with eight red rays. Yellow reads
// white and red black on a monochrome screen, so the mark shows on the
// white day side there too. The rendering shows the mark through its mask
// on blue.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

#include "tools/formats/byte_writer.h"
#include "tools/formats/dib_writer.h"
#include "tools/formats/four_bit.h"
#include "tools/formats/netpbm.h"

namespace {

constexpr int kSize = 32;
constexpr int kCentre = 15;       // the pixel over the point under the Sun
constexpr double kCore = 2.5;     // the yellow disc's radius, in pixels
constexpr double kRing = 3.6;     // the red ring's outer radius
constexpr double kRayFrom = 4.5;  // the rays' inner end
constexpr double kRayTo = 7.1;    // and outer end

// A ray runs along a row, a column or a diagonal through the centre.
bool on_ray(int dx, int dy) { return dx == 0 || dy == 0 || dx == dy || dx == -dy; }

std::uint8_t colour_at(int column, int row) {
  const int dx = column - kCentre, dy = row - kCentre;
  const double r = std::hypot(dx, dy);
  if (r <= kCore) return vga::kYellow;
  if (r <= kRing) return vga::kRed;
  if (r >= kRayFrom && r <= kRayTo && on_ray(dx, dy)) return vga::kRed;
  return vga::kBlack;
}

std::vector<std::uint8_t> paint_mark() {
  std::vector<std::uint8_t> mark(kSize * kSize);
  for (int row = 0; row < kSize; ++row)
    for (int column = 0; column < kSize; ++column) mark[row * kSize + column] = colour_at(column, row);
  return mark;
}

// The AND mask as C rows of 4 bytes, a 1 bit transparent, 0 opaque.
void write_mask(const char* path, const std::vector<std::uint8_t>& mark) {
  std::ofstream out(path);
  out << "// Made by tools/sunmark with the picture: opaque exactly where it is not black.\n";
  for (int row = 0; row < kSize; ++row) {
    out << "   ";
    for (int byte = 0; byte < 4; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (mark[row * kSize + byte * 8 + bit] == vga::kBlack) bits |= 0x80u >> bit;
      char text[8];
      std::snprintf(text, sizeof text, " 0x%02X,", bits);
      out << text;
    }
    out << "  // row " << row << "\n";
  }
}

netpbm::Raster look(const std::vector<std::uint8_t>& mark) {
  netpbm::Raster r{kSize, kSize, 3, {}};
  for (std::uint8_t index : mark) {
    const VgaColour c = index != vga::kBlack ? kVgaPalette[index] : VgaColour{0, 0, 128};
    r.samples.insert(r.samples.end(), {c.red, c.green, c.blue});
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: sunmark <sunmark.bmp> <mask.inc> <look.ppm>\n");
    return 2;
  }
  try {
    const std::vector<std::uint8_t> mark = paint_mark();
    ByteWriter dib;
    write_dib_header(dib, {.width = kSize, .height = kSize, .bit_count = 4});
    write_vga_colour_table(dib);
    dib.append(pack_four_bit_rows(mark, kSize, kSize));
    bitmap_file(dib, 40 + 64).save(argv[1]);
    write_mask(argv[2], mark);
    netpbm::write(argv[3], look(mark));
    std::printf("sunmark: %zu bytes of DIB\n", dib.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// fontconv: turns a bitmap font of the X11 font packages (BDF, ISO 10646
// encoding) into a raster font resource of the platform, in code page 1252.
//
//   fontconv <in.bdf> <out.fnt> --face <name> [--weight <n>] [--top-pad <rows>]
//
// Every glyph's cell is as wide as its advance and as high as the font's
// ascent plus descent (plus the padding rows on top, which raise the cell to
// the height of the platform's font it stands for), and wider where the ink
// reaches past the advance. Ink above the cell (the accents of some
// capitals) is cut off and reported. Codes that code page 1252 leaves unassigned, and
// characters the font lacks, get the default character's glyph.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/fontconv/fnt_writer.h"
#include "tools/formats/bdf_font.h"

namespace {

// Code page 1252 from 0x80 to 0x9F; 0 where the code is unassigned.
constexpr int kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int unicode_of(int code) {
  if (code >= 0x80 && code < 0xA0) return kHighControls[code - 0x80];
  return code;
}

constexpr int kFirstChar = 0x20;
constexpr int kLastChar = 0xFF;
constexpr int kDefaultChar = '?';

fontconv::FntGlyph cell_of(const BdfGlyph& g, int ascent, int height, int top_pad, int& clipped) {
  fontconv::FntGlyph cell;
  // A raster cell is its advance; a glyph whose ink reaches past it (an f
  // leaning into its neighbour) gets the wider cell instead.
  cell.width = std::max(g.advance, g.x_offset + g.width);
  cell.rows.assign(std::size_t(height), std::vector<bool>(std::size_t(std::max(cell.width, 0)), false));
  bool lost = false;
  for (int row = 0; row < g.height && row < int(g.rows.size()); ++row) {
    const int y = top_pad + ascent - (g.y_offset + g.height) + row;
    for (int col = 0; col < g.width; ++col) {
      if (!g.rows[std::size_t(row)][std::size_t(col)]) continue;
      const int x = g.x_offset + col;
      if (x < 0 || x >= cell.width || y < 0 || y >= height) {
        lost = true;
        continue;
      }
      cell.rows[std::size_t(y)][std::size_t(x)] = true;
    }
  }
  if (lost) ++clipped;
  return cell;
}

int usage() {
  std::cerr << "usage: fontconv <in.bdf> <out.fnt> --face <name> [--weight <n>] [--top-pad <rows>]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::string face;
  int weight = 400;
  int top_pad = 0;
  for (int i = 3; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--face") face = argv[i + 1];
    else if (option == "--weight") weight = std::stoi(argv[i + 1]);
    else if (option == "--top-pad") top_pad = std::stoi(argv[i + 1]);
    else return usage();
  }
  if (face.empty()) return usage();

  BdfFont bdf;
  try {
    bdf = read_bdf(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "fontconv: " << e.what() << "\n";
    return 1;
  }

  fontconv::FntFont fnt;
  fnt.face = face;
  fnt.copyright = bdf.copyright;
  fnt.points = bdf.point_size;
  fnt.height = bdf.ascent + bdf.descent + top_pad;
  fnt.ascent = bdf.ascent + top_pad;
  fnt.internal_leading = fnt.height - bdf.pixel_size;
  fnt.weight = weight;
  fnt.first_char = kFirstChar;
  fnt.default_char = kDefaultChar;
  int clipped = 0;
  int missing = 0;
  const BdfGlyph& fallback = bdf.glyphs.at(kDefaultChar);
  for (int code = kFirstChar; code <= kLastChar; ++code) {
    const int u = unicode_of(code);
    auto it = u ? bdf.glyphs.find(u) : bdf.glyphs.end();
    if (it == bdf.glyphs.end() && u) ++missing;
    const BdfGlyph& g = it == bdf.glyphs.end() ? fallback : it->second;
    fnt.glyphs.push_back(cell_of(g, bdf.ascent, fnt.height, top_pad, clipped));
  }
  const std::vector<std::uint8_t> bytes = fontconv::write_fnt(fnt);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::cerr << "fontconv: cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cerr << "fontconv: " << argv[2] << ": " << fnt.glyphs.size() << " characters, height " << fnt.height
            << ", " << missing << " missing, " << clipped << " with ink cut off\n";
  return 0;
}

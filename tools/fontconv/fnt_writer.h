// Writes a raster font in the version 2.0 layout of the Windows font file
// (.FNT): the 118-byte header, a table of (width, offset) words for each
// character from the first to the last and one more (the absolute space),
// the glyphs as columns of 8 pixels, each column of the glyph's full
// height, and the face name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

struct FntGlyph {
  int width = 0;
  std::vector<std::vector<bool>> rows;  // height rows of width pixels
};

struct FntFont {
  std::string face;
  std::string copyright;  // at most 59 characters are kept
  int points = 0;
  int resolution = 96;
  int height = 0;  // pixels, the cell of every glyph
  int ascent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int weight = 400;
  bool variable_pitch = true;
  int family = 0x20;  // FF_SWISS
  int first_char = 32;
  int default_char = '?';  // absolute code
  int break_char = ' ';
  std::vector<FntGlyph> glyphs;  // first_char onwards
};

std::vector<std::uint8_t> write_fnt(const FntFont& font);

}  // namespace fontconv

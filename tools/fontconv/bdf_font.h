// A bitmap font in the Glyph Bitmap Distribution Format, as the X11 font
// packages carry it (after pcf2bdf): the font's ascent and descent, its
// pixel and point size, and each glyph's advance, box and bitmap.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fontconv {

struct BdfGlyph {
  int advance = 0;        // DWIDTH x
  int width = 0;          // BBX
  int height = 0;
  int x_offset = 0;
  int y_offset = 0;       // of the box's bottom from the baseline, up positive
  std::vector<std::vector<bool>> rows;  // height rows of width pixels, top first
};

struct BdfFont {
  int ascent = 0;
  int descent = 0;
  int pixel_size = 0;
  int point_size = 0;  // in points
  std::string family;
  std::string copyright;
  std::map<int, BdfGlyph> glyphs;  // by Unicode code point (ISO10646 fonts)
};

// The font in the text, or nothing with a message in `error`.
std::optional<BdfFont> parse_bdf(const std::string& text, std::string& error);

}  // namespace fontconv

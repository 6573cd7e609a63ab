// A bitmap font in the Glyph Bitmap Distribution Format (Adobe, 2.1), as the
// X11 font packages carry it after pcf2bdf: the font's ascent and descent,
// its pixel and point size, and each glyph's advance (DWIDTH), box (BBX:
// width, height, x and y offset from the origin on the baseline) and rows
// of bits, the most significant bit of each row's first byte leftmost.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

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
  std::map<int, BdfGlyph> glyphs;  // by code point (Unicode in ISO10646 fonts)

  // The glyph of a character; throws std::runtime_error when the font has
  // none, since lettering without it would be silently wrong.
  const BdfGlyph& glyph(char c) const;
  // The sum of the characters' advances.
  int text_width(const std::string& text) const;
};

// The font in the text, or nothing with a message in `error`.
std::optional<BdfFont> parse_bdf(const std::string& text, std::string& error);

// The font in the file; throws std::runtime_error naming the file when it
// cannot be read or holds no font.
BdfFont read_bdf(const std::string& path);

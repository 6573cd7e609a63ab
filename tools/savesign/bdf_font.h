// A bitmap font read from a BDF file (Adobe, Glyph Bitmap Distribution
// Format 2.1): each glyph's advance (DWIDTH), its bounding box (BBX: width,
// height, x and y offset from the origin on the baseline) and its rows of
// bits, the most significant bit of each row's first byte leftmost.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct BdfGlyph {
  int advance = 0;
  int width = 0, height = 0, x_offset = 0, y_offset = 0;
  std::vector<std::vector<bool>> rows;  // from the top
};

struct BdfFont {
  int ascent = 0;
  int descent = 0;
  std::map<int, BdfGlyph> glyphs;  // by code point

  const BdfGlyph& glyph(char c) const {
    auto it = glyphs.find(static_cast<unsigned char>(c));
    if (it == glyphs.end()) throw std::runtime_error(std::string("font has no glyph for '") + c + "'");
    return it->second;
  }

  int text_width(const std::string& text) const {
    int w = 0;
    for (char c : text) w += glyph(c).advance;
    return w;
  }
};

inline std::vector<bool> bdf_row_bits(const std::string& hex, int width) {
  std::vector<bool> bits(width, false);
  for (int x = 0; x < width; ++x) {
    std::size_t digit = static_cast<std::size_t>(x / 4);
    if (digit >= hex.size()) break;
    int value = std::stoi(hex.substr(digit, 1), nullptr, 16);
    bits[x] = (value >> (3 - x % 4)) & 1;
  }
  return bits;
}

inline BdfFont read_bdf(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open font " + path);
  BdfFont font;
  BdfGlyph glyph;
  int encoding = -1;
  int bitmap_rows_left = -1;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (bitmap_rows_left > 0) {
      glyph.rows.push_back(bdf_row_bits(key, glyph.width));
      --bitmap_rows_left;
    } else if (key == "FONT_ASCENT") {
      words >> font.ascent;
    } else if (key == "FONT_DESCENT") {
      words >> font.descent;
    } else if (key == "STARTCHAR") {
      glyph = {};
      encoding = -1;
    } else if (key == "ENCODING") {
      words >> encoding;
    } else if (key == "DWIDTH") {
      words >> glyph.advance;
    } else if (key == "BBX") {
      words >> glyph.width >> glyph.height >> glyph.x_offset >> glyph.y_offset;
    } else if (key == "BITMAP") {
      bitmap_rows_left = glyph.height;
    } else if (key == "ENDCHAR") {
      if (encoding >= 0) font.glyphs[encoding] = glyph;
      bitmap_rows_left = -1;
    }
  }
  if (font.glyphs.empty()) throw std::runtime_error("no glyphs in font " + path);
  return font;
}

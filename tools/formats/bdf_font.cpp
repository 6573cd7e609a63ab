/*
 * Reads a BDF font in one pass over its lines, taking the first word of each as its key. Font-wide
 * values go straight into the result, while a glyph's fields gather in one scratch glyph that
 * ENDCHAR files under its code. parse_bdf reports failure through its error text, and read_bdf
 * turns that into an exception.
 */
#include "tools/formats/bdf_font.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string unquote(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

std::vector<bool> hex_row(const std::string& hex, int width) {
  std::vector<bool> row(std::size_t(width), false);
  for (int x = 0; x < width; ++x) {
    std::size_t digit = std::size_t(x / 4);
    if (digit >= hex.size()) break;
    // std::stoi throws on a character that is no hex digit, and parse_bdf turns that into its
    // error with the line number.
    int value = std::stoi(hex.substr(digit, 1), nullptr, 16);
    // The leftmost pixel is the digit's high bit: for "A8", x = 2 takes digit A (1010) shifted
    // right by 1, which gives 1.
    row[std::size_t(x)] = (value >> (3 - x % 4)) & 1;
  }
  return row;
}

}  // namespace

const BdfGlyph& BdfFont::glyph(char c) const {
  // Where char is signed, byte 0xE9 would otherwise be looked up as -23.
  auto it = glyphs.find(static_cast<unsigned char>(c));
  if (it == glyphs.end()) throw std::runtime_error(std::string("font has no glyph for '") + c + "'");
  return it->second;
}

int BdfFont::text_width(const std::string& text) const {
  int w = 0;
  for (char c : text) w += glyph(c).advance;
  return w;
}

std::optional<BdfFont> parse_bdf(const std::string& text, std::string& error) {
  BdfFont font;
  std::istringstream in(text);
  std::string line;
  BdfGlyph glyph;
  int encoding = -1;
  bool in_bitmap = false;
  int line_number = 0;
  try {
    while (std::getline(in, line)) {
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (in_bitmap) {
        if (key == "ENDCHAR") {
          in_bitmap = false;
          // A glyph with a negative or no ENCODING is dropped, and a repeated code replaces the
          // earlier glyph.
          if (encoding >= 0) font.glyphs[encoding] = glyph;
        } else {
          // BBX must come before BITMAP, since its width sets how many bits are read.
          glyph.rows.push_back(hex_row(key, glyph.width));
        }
        continue;
      }
      std::string rest;
      std::getline(words, rest);
      // unquote needs the quote at the very front, so the separating space goes.
      if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
      if (key == "FONT_ASCENT") font.ascent = std::stoi(rest);
      else if (key == "FONT_DESCENT") font.descent = std::stoi(rest);
      else if (key == "PIXEL_SIZE") font.pixel_size = std::stoi(rest);
      else if (key == "POINT_SIZE") font.point_size = std::stoi(rest) / 10;
      else if (key == "FAMILY_NAME") font.family = unquote(rest);
      else if (key == "COPYRIGHT") font.copyright = unquote(rest);
      else if (key == "STARTCHAR") {
        glyph = BdfGlyph{};
        encoding = -1;
      } else if (key == "ENCODING") encoding = std::stoi(rest);
      else if (key == "DWIDTH") glyph.advance = std::stoi(rest);
      else if (key == "BBX") {
        std::istringstream box(rest);
        box >> glyph.width >> glyph.height >> glyph.x_offset >> glyph.y_offset;
      } else if (key == "BITMAP") in_bitmap = true;
    }
  } catch (const std::exception&) {
    error = "malformed number on line " + std::to_string(line_number);
    return std::nullopt;
  }
  if (font.ascent <= 0 || font.glyphs.empty()) {
    error = "no FONT_ASCENT or no glyphs";
    return std::nullopt;
  }
  return font;
}

BdfFont read_bdf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<BdfFont> font = parse_bdf(text.str(), error);
  if (!font) throw std::runtime_error("font " + path + ": " + error);
  return *font;
}

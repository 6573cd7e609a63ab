// Bitmap fonts: faces read from font resources in the Windows 2.x/3.x font
// format (.FNT) that the platform carries, and the choice of a face for a
// requested font.
//
// The platform has two faces: the system font, bold, 16 pixels a line as on
// a VGA screen (the default font of every device context), and the dialog
// font, 13 pixels a line, for "MS Sans Serif" and "Helv" at 8 points.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win16.h"

namespace lum::platform::gdi {

class FontFace {
 public:
  // Reads a font resource (version 2.0 or 3.0 layout, raster). Nothing for
  // bytes that are not one, or that point outside themselves.
  static std::optional<FontFace> parse(std::span<const std::uint8_t> bytes);

  const std::string& face_name() const { return face_name_; }
  int points() const { return points_; }
  int height() const { return height_; }
  int ascent() const { return ascent_; }
  int internal_leading() const { return internal_leading_; }
  int external_leading() const { return external_leading_; }
  int average_width() const { return average_width_; }
  int max_width() const { return max_width_; }
  int weight() const { return weight_; }
  bool italic() const { return italic_; }
  int first_char() const { return first_char_; }
  int last_char() const { return last_char_; }
  int default_char() const { return default_char_; }  // absolute code
  int break_char() const { return break_char_; }      // absolute code
  int pitch_and_family() const { return pitch_and_family_; }
  int char_set() const { return char_set_; }

  // The advance of a character of code page 1252 (the default character's
  // for codes outside the font).
  int advance(unsigned char c) const { return glyphs_[glyph_index(c)].width; }
  // Whether the glyph of c has ink at (x, y), y from the top of the cell.
  bool ink(unsigned char c, int x, int y) const;
  // Row y of the glyph of c, bit 31 its leftmost pixel, only its own
  // columns set; 0 outside the cell.
  std::uint32_t ink_row(unsigned char c, int y) const;
  // Every row of the glyph of c as ink_row gives them, top first; empty
  // for a glyph without columns.
  std::span<const std::uint32_t> ink_rows(unsigned char c) const;

  // Width of a run of text.
  int text_width(std::string_view text) const;

 private:
  struct Glyph {
    int width = 0;           // up to 32
    std::size_t first_row = 0;  // in rows_
  };
  std::size_t glyph_index(unsigned char c) const;

  std::string face_name_;
  int points_ = 0;
  int height_ = 0;
  int ascent_ = 0;
  int internal_leading_ = 0;
  int external_leading_ = 0;
  int average_width_ = 0;
  int max_width_ = 0;
  int weight_ = 400;
  bool italic_ = false;
  int first_char_ = 0;
  int last_char_ = 0;
  int default_char_ = 0;
  int break_char_ = 32;
  int pitch_and_family_ = 0;
  int char_set_ = 0;
  std::vector<Glyph> glyphs_;
  // The rows of every glyph, height_ a glyph, one after another (the clock
  // line's glyphs stay together in memory): bit 31 is the leftmost pixel,
  // and only the glyph's own columns are set.
  std::vector<std::uint32_t> rows_;
};

// The two faces, read from the platform's resources on first use.
const FontFace& system_font_face();
const FontFace& dialog_font_face();

// The face the platform gives for a requested font: the dialog face for
// "MS Sans Serif", "Helv" and the other sans-serif faces at a cell of at
// most 13 pixels (8 points and below); the system face otherwise.
const FontFace& choose_face(const LOGFONT& request);

// The dialog manager's font for a template's face name and point size
// (DS_SETFONT): a font handle of the face choose_face gives for it at the
// screen's 96 pixels per inch. The caller deletes it with DeleteObject.
HFONT create_dialog_font(std::string_view face_name, int points);

}  // namespace lum::platform::gdi

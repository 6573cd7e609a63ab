/*
 * Turns a font in memory into the bytes of a Windows 2.0 raster font: a fixed header, the
 * character table, the glyph bitmaps and last the face name. Header fields that depend on the
 * later layout are first written as 0, their positions noted, and patched at the end. The table
 * loop and the bitmap loop must compute the same widths and byte columns, or the stored offsets
 * point at the wrong glyphs.
 */
#include "tools/fontconv/fnt_writer.h"

#include <algorithm>

#include "tools/formats/byte_writer.h"

namespace fontconv {

std::vector<std::uint8_t> write_fnt(const FntFont& font) {
  const int last_char = font.first_char + int(font.glyphs.size()) - 1;
  int max_width = 0;
  for (const FntGlyph& g : font.glyphs) max_width = std::max(max_width, g.width);
  // A code outside the font has width 0, so a font without X stores an average width of 0.
  auto width_of = [&](int code) {
    if (code < font.first_char || code > last_char) return 0;
    return font.glyphs[std::size_t(code - font.first_char)].width;
  };

  ByteWriter b;
  b.u16(0x0200);  // dfVersion
  b.u32(0);       // dfSize, filled in below
  // Cutting at 59 leaves at least one zero byte at the end of the 60-byte field.
  std::string copyright = font.copyright.substr(0, 59);
  for (std::size_t i = 0; i < 60; ++i) b.u8(i < copyright.size() ? copyright[i] : 0);
  b.u16(0);  // dfType: raster, bits in the file
  b.u16(font.points);
  b.u16(font.resolution);  // dfVertRes
  b.u16(font.resolution);  // dfHorizRes
  b.u16(font.ascent);
  b.u16(font.internal_leading);
  b.u16(font.external_leading);
  b.u8(0);  // dfItalic
  b.u8(0);  // dfUnderline
  b.u8(0);  // dfStrikeOut
  b.u16(font.weight);
  b.u8(0);  // dfCharSet: ANSI
  b.u16(font.variable_pitch ? 0 : max_width);  // dfPixWidth
  b.u16(font.height);
  b.u8(font.family | (font.variable_pitch ? 1 : 0));
  b.u16(width_of('X'));  // dfAvgWidth
  b.u16(max_width);
  b.u8(font.first_char);
  b.u8(last_char);
  // Both characters are stored relative to the first: with first_char 32, a break character of 32
  // becomes 0.
  b.u8(font.default_char - font.first_char);
  b.u8(font.break_char - font.first_char);
  const std::size_t width_bytes_at = b.size();
  b.u16(0);  // dfWidthBytes
  b.u32(0);  // dfDevice: none
  const std::size_t face_at = b.size();
  b.u32(0);  // dfFace
  b.u32(0);  // dfBitsPointer
  const std::size_t bits_offset_at = b.size();
  b.u32(0);  // dfBitsOffset
  b.u8(0);   // dfReserved

  // The character table: one entry more than the characters, for the space
  // the format keeps at the end.
  const std::size_t table_at = b.size();
  const std::size_t entries = font.glyphs.size() + 1;
  // Each entry is a 16-bit width and a 16-bit offset from the start of the file. The header takes
  // 118 bytes, so 224 glyphs give 225 entries and bitmaps from 118 + 900 = 1018.
  const std::size_t bits_at = table_at + entries * 4;
  std::size_t offset = bits_at;
  std::vector<std::size_t> offsets;
  int total_columns = 0;
  for (std::size_t i = 0; i < entries; ++i) {
    const int width = i < font.glyphs.size() ? font.glyphs[i].width : width_of(' ');
    b.u16(width);
    b.u16(int(offset));
    offsets.push_back(offset);
    const int columns = (width + 7) / 8;
    total_columns += columns;
    offset += std::size_t(columns) * std::size_t(font.height);
  }
  for (std::size_t i = 0; i < entries; ++i) {
    const FntGlyph* g = i < font.glyphs.size() ? &font.glyphs[i] : nullptr;
    const int width = g ? g->width : width_of(' ');
    for (int column = 0; column < (width + 7) / 8; ++column) {
      // Bitmaps are stored by byte column, top to bottom, not by row. A glyph 12 wide and 16 high
      // takes 32 bytes, the first 16 holding pixels 0 to 7 of each row.
      for (int y = 0; y < font.height; ++y) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = column * 8 + bit;
          // The extra entry, missing rows and padding bits right of the glyph all come out as 0.
          if (g && x < g->width && y < int(g->rows.size()) && g->rows[std::size_t(y)][std::size_t(x)]) {
            byte |= 0x80 >> bit;
          }
        }
        b.u8(byte);
      }
    }
  }
  const std::size_t face_offset = b.size();
  for (char c : font.face) b.u8(c);
  b.u8(0);

  // The width of all glyphs side by side in bytes, rounded to even.
  b.put16(width_bytes_at, ((total_columns + 1) / 2) * 2);
  b.put32(face_at, std::uint32_t(face_offset));
  b.put32(bits_offset_at, std::uint32_t(bits_at));
  // The size field sits at offset 2, behind the version, and can be filled only now that the face
  // name is written.
  b.put32(2, std::uint32_t(b.size()));
  return b.bytes();
}

}  // namespace fontconv

/*
 * Reads bitmap fonts of the Windows 2.x and 3.x formats into FontFace objects and picks a face for
 * a font request. FontFace::parse checks the data and turns each glyph into one 32-bit mask per
 * row, which the ink functions read. Two faces exist, each loaded from a resource when first asked
 * for, with a blank face in its place if that fails. choose_face maps every request to one of the
 * two.
 */
#include "platform/gdi/fonts.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/gdi/objects.h"
#include "platform/kernel/resources/byte_reader.h"
#include "platform/kernel/resources/modules.h"

void lum_register_resources_lum_platform_resources();

namespace lum::platform::gdi {

namespace {

constexpr int kSystemFontId = 1;
constexpr int kDialogFontId = 2;
constexpr std::size_t kVersion2HeaderSize = 118;
constexpr std::size_t kVersion3HeaderSize = 148;

// Little-endian, without a bounds check: callers make sure first that the bytes exist.
std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(u16_at(b, at)) | (std::uint32_t(u16_at(b, at + 2)) << 16);
}

// A face without ink, with the metrics of the one that could not be read,
// so that text still takes its room.
FontFace blank_face(int height, int ascent, int width, int weight, const char* name) {
  // Builds a version 2 font in memory and passes it through parse. It holds one glyph, the space,
  // plus the closing table entry; the default character offset stays 0, so every other character
  // falls back to that glyph and takes the same width.
  std::vector<std::uint8_t> b(kVersion2HeaderSize + 4 * 2 + 64, 0);
  auto put16 = [&](std::size_t at, int v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
  };
  put16(0, 0x200);
  put16(74, ascent);
  put16(83, weight);
  put16(88, height);
  b[90] = 0x21;
  put16(91, width);
  put16(93, width);
  b[95] = 32;
  b[96] = 32;
  put16(kVersion2HeaderSize, width);
  put16(kVersion2HeaderSize + 2, int(kVersion2HeaderSize + 8));
  put16(kVersion2HeaderSize + 4, width);
  put16(kVersion2HeaderSize + 6, int(kVersion2HeaderSize + 8));
  const std::size_t face_at = kVersion2HeaderSize + 8 + std::size_t((width + 7) / 8) * std::size_t(height);
  b.resize(face_at + std::strlen(name) + 1, 0);
  std::memcpy(b.data() + face_at, name, std::strlen(name));
  put16(105, int(face_at));
  // The result is used without a test, so the arguments must satisfy parse: a height of 1 to 64
  // and a width of at most 32.
  return *FontFace::parse(b);
}

// The fallback is returned both when the resource is not found and when parse refuses its bytes.
FontFace load_face(int id, FontFace fallback) {
  lum_register_resources_lum_platform_resources();
  const LPCSTR font_type = reinterpret_cast<LPCSTR>(std::uintptr_t{8});  // RT_FONT
  auto bytes = resource_bytes(system_instance(), reinterpret_cast<LPCSTR>(std::uintptr_t(id)), font_type);
  if (!bytes) return fallback;
  auto face = FontFace::parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  return face ? std::move(*face) : std::move(fallback);
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<FontFace> FontFace::parse(std::span<const std::uint8_t> b) {
  // This one check covers all the fixed header reads below, the last of which ends at byte 108.
  if (b.size() < kVersion2HeaderSize) return std::nullopt;
  const int version = u16_at(b, 0);
  if (version != 0x200 && version != 0x300) return std::nullopt;
  if (u16_at(b, 66) & 1) return std::nullopt;  // vector fonts are not read
  FontFace f;
  f.points_ = u16_at(b, 68);
  f.ascent_ = u16_at(b, 74);
  f.internal_leading_ = u16_at(b, 76);
  f.external_leading_ = u16_at(b, 78);
  f.italic_ = b[80] != 0;
  f.weight_ = u16_at(b, 83);
  f.char_set_ = b[85];
  f.height_ = u16_at(b, 88);
  f.pitch_and_family_ = b[90];
  f.average_width_ = u16_at(b, 91);
  f.max_width_ = u16_at(b, 93);
  f.first_char_ = b[95];
  f.last_char_ = b[96];
  // The default and break characters are stored relative to the first one: 96 with a first
  // character of 32 means 128. The sum may lie beyond last_char_, which glyph_index allows for.
  f.default_char_ = f.first_char_ + b[97];
  f.break_char_ = f.first_char_ + b[98];
  if (f.last_char_ < f.first_char_ || f.height_ <= 0 || f.height_ > 64) return std::nullopt;

  const bool v3 = version == 0x300;
  const std::size_t table_at = v3 ? kVersion3HeaderSize : kVersion2HeaderSize;
  const std::size_t entry_size = v3 ? 6 : 4;
  const std::size_t count = std::size_t(f.last_char_ - f.first_char_ + 1);
  // The table must hold one entry more than there are glyphs, though the loop does not read it:
  // characters 32 to 255 need 225 entries.
  if (table_at + (count + 1) * entry_size > b.size()) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = table_at + i * entry_size;
    Glyph g;
    g.width = u16_at(b, e);
    const std::size_t offset = v3 ? u32_at(b, e + 2) : u16_at(b, e + 2);
    const std::size_t columns = (std::size_t(g.width) + 7) / 8;
    // A row is a single 32-bit mask, so a wider glyph cannot be held; one bad glyph refuses the
    // whole font.
    if (g.width > 32 || offset + columns * std::size_t(f.height_) > b.size()) return std::nullopt;
    g.first_row = f.rows_.size();
    f.rows_.resize(g.first_row + std::size_t(f.height_), 0);
    std::uint32_t* rows = f.rows_.data() + g.first_row;
    for (std::size_t c = 0; c < columns; ++c) {
      for (int y = 0; y < f.height_; ++y) {
        // Glyph data runs down each 8-pixel column before the next begins. At height 16, row 3 of
        // the second column is byte 19 and is shifted left by 16.
        rows[y] |= std::uint32_t(b[offset + c * std::size_t(f.height_) + std::size_t(y)]) << (24 - 8 * c);
      }
    }
    // Only the glyph's own columns: the padding of its last byte is not ink.
    const std::uint32_t own = g.width >= 32 ? ~0u : ~(~0u >> g.width);
    // For a width of 9 the mask is 0xFF800000. Width 32 is handled apart because shifting a 32-bit
    // value by 32 is undefined.
    for (int y = 0; y < f.height_; ++y) rows[y] &= own;
    f.glyphs_.push_back(g);
  }
  const std::size_t face_at = u32_at(b, 105);
  if (face_at > 0 && face_at < b.size()) {
    for (std::size_t i = face_at; i < b.size() && b[i] != 0; ++i) f.face_name_.push_back(char(b[i]));
  }
  return f;
}

// Characters outside the font become the default character, or the first one if the default is
// outside too, so for a parsed face the index is within glyphs_.
std::size_t FontFace::glyph_index(unsigned char c) const {
  int code = c;
  if (code < first_char_ || code > last_char_) code = default_char_;
  if (code < first_char_ || code > last_char_) code = first_char_;
  return std::size_t(code - first_char_);
}

// Bit 31 is the leftmost pixel; the range check on x also keeps the shift valid.
bool FontFace::ink(unsigned char c, int x, int y) const {
  return x >= 0 && x < 32 && ((ink_row(c, y) >> (31 - x)) & 1) != 0;
}

std::uint32_t FontFace::ink_row(unsigned char c, int y) const {
  const std::span<const std::uint32_t> rows = ink_rows(c);
  if (y < 0 || std::size_t(y) >= rows.size()) return 0;
  return rows[std::size_t(y)];
}

// The span points into this face's rows_ and must not outlive it. A glyph of no width gives an
// empty span, which ink_row reads as no ink.
std::span<const std::uint32_t> FontFace::ink_rows(unsigned char c) const {
  if (glyphs_.empty()) return {};
  const Glyph& g = glyphs_[glyph_index(c)];
  if (g.width <= 0) return {};
  return std::span<const std::uint32_t>(rows_).subspan(g.first_row, std::size_t(height_));
}

int FontFace::text_width(std::string_view text) const {
  int width = 0;
  // Without the cast, characters above 127 could be negative where char is signed.
  for (char c : text) width += advance(static_cast<unsigned char>(c));
  return width;
}

const FontFace& system_font_face() {
  // Made once and kept, so the address stays the same; same_look in drawn_line.cpp compares faces
  // by address.
  static const FontFace face = load_face(kSystemFontId, blank_face(16, 13, 9, 700, "System"));
  return face;
}

const FontFace& dialog_font_face() {
  static const FontFace face = load_face(kDialogFontId, blank_face(13, 11, 7, 400, "Helv"));
  return face;
}

// Only the name, in any case, and the height count. A sans name at height 0, -11 or 13 gets the
// dialog face, at -12 or 14 the system face; other names get the system face at any size.
const FontFace& choose_face(const LOGFONT& request) {
  const std::string face = upper(request.lfFaceName);
  const bool sans = face == "MS SANS SERIF" || face == "HELV" || face == "HELVETICA" || face == "ARIAL" ||
                    face == "MS SHELL DLG";
  // A negative height is the character height without internal leading, a
  // positive one the cell; 0 asks for the default size.
  const int height = request.lfHeight;
  const bool small = height != 0 && ((height < 0 && -height <= 11) || (height > 0 && height <= 13));
  if (sans && (small || height == 0)) return dialog_font_face();
  return system_font_face();
}

HFONT create_dialog_font(std::string_view face_name, int points) {
  LOGFONT lf{};
  // Points to pixels at 96 per inch, rounded: 8 points give -11, which choose_face counts as
  // small, and 10 give -13, which it does not.
  lf.lfHeight = -((points * 96 + 36) / 72);
  lf.lfWeight = FW_NORMAL;
  // A long name is cut one short of the field, and the zeroed LOGFONT supplies its terminator.
  std::size_t n = std::min<std::size_t>(face_name.size(), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, face_name.data(), n);
  return CreateFontIndirect(&lf);
}

}  // namespace lum::platform::gdi

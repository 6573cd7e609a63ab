/*
 * Converts between code page 1252 bytes, Unicode and UTF-8, and maps letter case. Outside 0x80 to
 * 0x9F a byte and its character have the same number, so kHighControls alone serves both
 * directions, indexed by byte one way and searched the other. utf8_of builds on unicode_of, and
 * the case-blind comparison on upper_case.
 */
#include "platform/kernel/text/code_page.h"

#include <array>

namespace lum::platform {
namespace {

// 0x80 to 0x9F of code page 1252; 0 marks the five bytes without a character.
constexpr std::array<std::uint16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char32_t unicode_of(unsigned char byte) {
  // Byte 0x80 gives 0x20AC, the euro sign; 0x81 has a 0 in the table and comes back as 0x81.
  if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> code_page_byte_of(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == character && character != 0) return static_cast<unsigned char>(0x80 + i);
  }
  // windres stores the five unassigned bytes as the C1 controls they sit on.
  if (character >= 0x80 && character <= 0x9F && kHighControls[character - 0x80] == 0) {
    return static_cast<unsigned char>(character);
  }
  // The character 0x80 ends up here too, since byte 0x80 belongs to the euro sign.
  return std::nullopt;
}

char code_page_byte(std::uint16_t unit) {
  return static_cast<char>(code_page_byte_of(unit).value_or(static_cast<unsigned char>('?')));
}

std::string utf8_of(std::string_view code_page_text) {
  std::string out;
  out.reserve(code_page_text.size());
  for (char byte : code_page_text) {
    const char32_t c = unicode_of(static_cast<unsigned char>(byte));
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // 0xE9 (é) becomes 0xC3 0xA9: its top bits, 3, go into the lead byte and its low six bits,
      // 0x29, into the next.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Every character of the code page lies in the Basic Multilingual Plane.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u32string characters_of_utf8(std::string_view utf8) {
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // A lead byte whose sequence would run past the end is dropped; its continuation bytes then
    // get length 0 and are dropped in turn.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ++i;  // a stray byte
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool well_formed = true;
    for (int k = 1; k < length && well_formed; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      well_formed = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    if (!well_formed) {
      // Only the lead byte is skipped, so characters behind a broken sequence survive: 0xE2 'A'
      // 'B' yields A and B.
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(length);
    out.push_back(c);
  }
  return out;
}

unsigned char upper_case(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

unsigned char lower_case(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // 0xD7 is the multiplication sign, not a letter; 0xDF stays outside the range because upper_case
  // leaves it alone too.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

std::string upper_cased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(upper_case(static_cast<unsigned char>(c)));
  return out;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // Case mapping turns one byte into one byte, so texts of different lengths cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper_case(static_cast<unsigned char>(a[i])) != upper_case(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace lum::platform

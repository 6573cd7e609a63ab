// Code page 1252, the character set of the platform's texts: its one table,
// conversion each way between its bytes and Unicode (the UTF-16 that the
// .res format stores, the UTF-8 of the desktop and of printed facts), and the
// case mapping that AnsiUpper, AnsiLower and the case-blind comparisons
// share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lum::platform {

// The Unicode character of a byte. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls they
// sit on, as the system's own conversions have it, so that every byte has
// a character and comes back as itself.
char32_t unicode_of(unsigned char byte);

// The byte of a character; none when the code page lacks it.
std::optional<unsigned char> code_page_byte_of(char32_t character);

// The code page 1252 byte for a UTF-16 unit, or '?' when it has none.
char code_page_byte(std::uint16_t unit);

// The text as UTF-8: valid UTF-8 for every byte of every text.
std::string utf8_of(std::string_view code_page_text);

// The characters of UTF-8 text, in order; malformed bytes are left out.
std::u32string characters_of_utf8(std::string_view utf8);

// Upper and lower case of one byte: a to z, the accented letters from 0xE0
// (except the division sign 0xF7), and the four letters of 0x80 to 0x9F
// (š, œ, ž, ÿ). The sharp s (0xDF) has no upper-case form and stays.
unsigned char upper_case(unsigned char c);
unsigned char lower_case(unsigned char c);

// The text with every letter upper-cased.
std::string upper_cased(std::string_view text);

// True when the texts are equal with letters compared ignoring case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace lum::platform

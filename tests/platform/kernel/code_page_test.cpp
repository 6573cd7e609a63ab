// Code page 1252 both ways: every byte has one character and comes back as
// itself, its UTF-8 is valid, and typed text keeps every character, as its
// byte or as the character the code page lacks.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/text/typed_text.h"
#include "platform/kernel/text/code_page.h"

namespace {

using lum::platform::characters_of_utf8;
using lum::platform::code_page_byte_of;
using lum::platform::TypedCharacter;
using lum::platform::typed_characters;
using lum::platform::unicode_of;
using lum::platform::utf8_of;

// Takes every byte value through the code page table and back, then checks the two text
// conversions that rest on it. The first test shows that the table can be inverted. The second
// encodes all 256 bytes as UTF-8, decodes them and compares the result with the same unicode_of,
// so it means little if the first one fails. The third feeds UTF-8 to typed_characters and checks
// each result as a pair of byte and foreign character.
TEST(CodePage, EveryByteHasOneCharacterAndComesBackAsItself) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const char32_t c = unicode_of(byte);
    EXPECT_EQ(code_page_byte_of(c), byte) << "byte " << b << " as U+" << std::hex << static_cast<unsigned>(c);
    // The range D800 to DFFF holds surrogates, which are not characters and have no valid UTF-8;
    // one of them here would break the UTF-8 test below.
    EXPECT_TRUE(c < 0xD800 || c > 0xDFFF) << "byte " << b;
  }
  EXPECT_EQ(unicode_of(0x80), U'\u20AC');
  EXPECT_EQ(unicode_of(0x9F), U'\u0178');
  EXPECT_EQ(unicode_of(0xE9), U'\u00E9');
  EXPECT_EQ(unicode_of(0x81), U'\u0081') << "an unassigned byte stands for its C1 control";
  EXPECT_EQ(code_page_byte_of(U'\u043F'), std::nullopt) << "Cyrillic";
  EXPECT_EQ(code_page_byte_of(U'\u65E5'), std::nullopt) << "CJK";
  EXPECT_EQ(code_page_byte_of(U'\U0001F30D'), std::nullopt) << "emoji";
}

TEST(CodePage, TheUtf8OfEveryByteIsValidAndReadsBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = utf8_of(all);
  const std::u32string read = characters_of_utf8(utf8);
  // This has to stop the test, since the loop below indexes 256 characters and a shorter result
  // would be read past its end.
  ASSERT_EQ(read.size(), 256u) << "every byte one well-formed character";
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(read[static_cast<std::size_t>(b)], unicode_of(static_cast<unsigned char>(b))) << "byte " << b;
  }
  EXPECT_EQ(utf8_of("\x80PM"), "\xE2\x82\xAC" "PM");
  EXPECT_EQ(utf8_of("caf\xE9"), "caf\xC3\xA9");
}

TEST(TypedText, KeepsEveryCharacterAsItsByteOrAsTheCharacterTheCodePageLacks) {
  // In each expected entry one field is zero: U+20AC has a code page byte and becomes {0x80, 0},
  // while U+043F has none and becomes {0, 0x43F}. Some literals are split because a hex escape
  // takes every hex digit that follows it: "\xBF7" would be a single escape.
  const struct {
    const char* name;
    const char* utf8;
    std::vector<TypedCharacter> want;
  } cases[] = {
      {"plain ASCII", "Mo 4", {{'M', 0}, {'o', 0}, {' ', 0}, {'4', 0}}},
      {"Latin-1 letters", "\xC3\xA9t", {{0xE9, 0}, {'t', 0}}},
      {"the euro sign", "\xE2\x82\xAC", {{0x80, 0}}},
      {"curly quotes and dashes", "\xE2\x80\x9C\xE2\x80\x93", {{0x93, 0}, {0x96, 0}}},
      {"o e ligature and Y diaeresis", "\xC5\x93\xC5\xB8", {{0x9C, 0}, {0x9F, 0}}},
      {"Cyrillic", "\xD0\xBF" "7", {{0, 0x43F}, {'7', 0}}},
      {"CJK", "a\xE6\x97\xA5" "b", {{'a', 0}, {0, 0x65E5}, {'b', 0}}},
      {"an emoji", "\xF0\x9F\x8C\x8D", {{0, 0x1F30D}}},
      {"a C1 control", "\xC2\x81", {}},
      {"a control character", "\t\r", {}},
      {"a stray continuation byte", "a\x80" "b", {{'a', 0}, {'b', 0}}},
      {"a cut sequence", "a\xC3", {{'a', 0}}},
      {"a lead byte before ASCII", "\xE2" "ab", {{'a', 0}, {'b', 0}}},
  };
  for (const auto& c : cases) {
    const std::vector<TypedCharacter> got = typed_characters(c.utf8);
    // Input that is dropped whole, such as U+0081, expects an empty list, so this size check is
    // all that tests it.
    ASSERT_EQ(got.size(), c.want.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].byte, c.want[i].byte) << c.name << " #" << i;
      EXPECT_EQ(got[i].foreign, c.want[i].foreign) << c.name << " #" << i;
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/password_scramble.h"
#include "tests/support/case_name.h"

namespace {

std::string Scrambled(std::string text) {
  ScrambleText(text.data());
  return text;
}

TEST(ScrambleText, AcceptableBytesAreExactlyThe189) {
  int count = 0;
  for (int c = 0; c < 256; ++c) count += IsScrambleByte(static_cast<BYTE>(c)) ? 1 : 0;
  EXPECT_EQ(count, 189);
  for (BYTE refused : {BYTE(0x20), BYTE('='), BYTE('['), BYTE(']'), BYTE(0x7F), BYTE(0x90), BYTE(0x93), BYTE(0x9F),
                       BYTE(0x00), BYTE(0x1F)}) {
    EXPECT_FALSE(IsScrambleByte(refused)) << "byte 0x" << std::hex << int(refused);
  }
}

TEST(ScrambleText, EmptyStaysEmpty) { EXPECT_EQ(Scrambled(""), ""); }

// Known answers, worked out from the scrambling's rules apart from this
// code: a text that the code left as it was, or scrambled otherwise, fails.
struct KnownAnswer {
  const char* name;
  const char* plain;
  const char* scrambled;
};

void PrintTo(const KnownAnswer& c, std::ostream* out) { *out << c.name; }

class ScrambleKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(ScrambleKnownAnswer, GivesTheWorkedOutText) {
  const KnownAnswer& c = GetParam();
  EXPECT_EQ(Scrambled(c.plain), c.scrambled) << c.name << ": \"" << c.plain << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrambleKnownAnswer,
    ::testing::Values(
        // The README's examples, as they stand in control.ini.
        KnownAnswer{"readme_eight_characters", "SECRET7X", "SECRE:ns"},
        KnownAnswer{"readme_six_characters", "SECRET", "SECREQ"},
        // One forward pass: 'A' (0x41) ^1 = '@'; ^'L' (0x4C) = 0x0C, a
        // control character, refused.
        KnownAnswer{"one_character", "A", "@"},
        // 'Z' ^1 = '[' and 'Z' ^'L' = 0x16: both refused, 'Z' stays.
        KnownAnswer{"one_character_every_try_refused", "Z", "Z"},
        // Forward:  s0 'A' ^2 = 'C'; ^'L' = 0x0F refused -> 'C'.
        //           s1 'B' ^2 = '@'; ^1 = 'A'; ^'C' = 0x02 refused -> 'A'.
        // Backward: s1 'A' ^2 = 'C'; ^'L' = 0x0F refused -> 'C'.
        //           s0 'C' ^2 = 'A'; ^0 = 'A'; ^'C' = 0x02 refused -> 'A'.
        KnownAnswer{"two_characters", "AB", "AC"},
        // The longest a password field takes: masks up to 20 and positions
        // up to 19.
        KnownAnswer{"twenty_digits", "12345678901234567890", "}x\"KO&io,EE,i},QA<lo"},
        // The password of the desktop and Wine cases.
        KnownAnswer{"twenty_characters", "LUNA7SELENE8PHOEBE9X", "LUNAa|^(,R~n6f.{>|98"},
        // Bytes above 0x7F take part like any other.
        KnownAnswer{"latin_1", "\xE9T\xC9", "W\xF2w"}),
    lum::test::ByCaseName{});

TEST(ScrambleText, KeepsLengthAndStaysPrintable) {
  for (const std::string text : {"PASSWORD", "A B=C[D]", "\xE9T\xC9", "12345678901234567890", "ZZ"}) {
    const std::string out = Scrambled(text);
    ASSERT_EQ(out.size(), text.size()) << text;
    for (size_t i = 0; i < out.size(); ++i) {
      const BYTE before = static_cast<BYTE>(text[i]);
      const BYTE after = static_cast<BYTE>(out[i]);
      EXPECT_TRUE(after == before || IsScrambleByte(after)) << text << " at " << i;
    }
  }
}

}  // namespace

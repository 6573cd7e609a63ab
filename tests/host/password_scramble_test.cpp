#include <gtest/gtest.h>

#include <string>

#include "host/password_scramble.h"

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

TEST(ScrambleText, OneCharacterGetsOneForwardPass) {
  // 'A' (0x41): mask 1 gives 0x40 '@', then the filler 'L' (0x4C) gives 0x0C,
  // a control character, which is refused.
  EXPECT_EQ(Scrambled("A"), "@");
}

TEST(ScrambleText, TwoCharactersByHand) {
  // Forward:  s0 'A' ^2 = 'C'; ^'L' = 0x0F refused -> 'C'.
  //           s1 'B' ^2 = '@'; ^1 = 'A'; ^'C' = 0x02 refused -> 'A'.
  // Backward: s1 'A' ^2 = 'C'; ^'L' = 0x0F refused -> 'C'.
  //           s0 'C' ^2 = 'A'; ^0 = 'A'; ^'C' = 0x02 refused -> 'A'.
  EXPECT_EQ(Scrambled("AB"), "AC");
}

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

TEST(ScrambleText, IsDeterministicAndTellsTextsApart) {
  EXPECT_EQ(Scrambled("SECRET"), Scrambled("SECRET"));
  EXPECT_NE(Scrambled("SECRET"), Scrambled("SECRES"));
}

}  // namespace

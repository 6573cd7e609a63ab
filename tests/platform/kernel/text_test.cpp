// wsprintf with the program's formats and its limit, the ANSI string calls
// on code page 1252, and the C standard's pseudo-random generator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win16.h"

namespace {

TEST(Wsprintf, FormatsTheProgramsTexts) {
  char out[1100];
  struct Case {
    std::string what, got, expected;
  };
  std::vector<Case> results;
  // The expected text comes before the arguments because the pack has to be last; its first member
  // is the format. Passing through the ellipsis promotes small types, so the WORD 0xFFFF arrives
  // as an int of 65535. Each result is copied into a std::string, as the next call overwrites out.
  auto run = [&](const char* what, const char* expected, auto... args) {
    std::memset(out, '#', sizeof out);
    const int n = wsprintf(out, args...);
    results.push_back({what, out, expected});
    EXPECT_EQ(n, static_cast<int>(std::strlen(out))) << what;
  };
  run("24-hour time", "07:05:09", "%02d%s%02d%s%02d", 7, ":", 5, ":", 9);
  run("12-hour time", "3:07:09 PM", "%d%s%02d%s%02d %s", 3, ":", 7, ":", 9, "PM");
  run("12-hour time, empty marker", "12:00:00 ", "%d%s%02d%s%02d %s", 12, ":", 0, ":", 0, "");
  run("date", "Wed 3/05/97", "%s %ld%s%02d%s%02ld", "Wed", LONG{3}, "/", 5, "/", LONG{97});
  run("date, year first", "Wed 5/03/05", "%s %ld%s%02d%s%02ld", "Wed", LONG{5}, "/", 3, "/", LONG{5});
  run("unsigned setting", "1", "%u", 1u);
  run("unsigned 16-bit value", "65535", "%u", static_cast<WORD>(0xFFFF));
  run("negative", "-42", "%d", -42);
  // The width counts the sign: "-5" already fills two places, and a width of three puts one zero
  // after the minus.
  run("two digits of a negative", "-5", "%02d", -5);
  run("wider zero pad of a negative", "-05", "%03d", -5);
  run("long negative", "-2147483648", "%ld", static_cast<LONG>(-2147483647 - 1));
  run("three digits stay three", "123", "%02d", 123);
  run("left aligned", "ab   |", "%-5s|", "ab");
  run("right aligned", "   ab", "%5s", "ab");
  run("precision cuts text", "ab", "%.2s", "abcdef");
  run("hexadecimal", "ff 0XFF", "%x %#X", 255, 255);
  run("16-bit signed", "-1", "%hd", 0xFFFF);
  run("character", "a", "%c", 'a');
  run("percent", "100%", "100%%");
  run("unknown conversion prints itself", "q", "%q");
  run("null text", "(null)", "%s", static_cast<const char*>(nullptr));
  for (const Case& c : results) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The limit covers the terminator too: 1023 characters, then the null at index 1023, and index
// 1024 keeps its fill. A padded number has to obey it as well as copied text.
TEST(Wsprintf, NeverWritesMoreThan1024Bytes) {
  std::vector<char> out(4096, '#');
  const std::string long_text(3000, 'a');
  const int n = wsprintf(out.data(), "%s%s", long_text.c_str(), long_text.c_str());
  EXPECT_EQ(n, 1023);
  EXPECT_EQ(out[1023], '\0');
  EXPECT_EQ(out[1024], '#');
  EXPECT_EQ(wsprintf(out.data(), "%2000d", 5), 1023);
  EXPECT_EQ(out[1024], '#');
}

// A fixed step between the cases would not do: 0xE9 to 0xC9 is 0x20, 0x9A to 0x8A is 0x10, and
// 0xFF to 0x9F is 0x60.
TEST(AnsiUpper, FoldsCodePage1252Letters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"abcxyz", "ABCXYZ"},
      {"MiXeD 09 !", "MIXED 09 !"},
      {"\xE0\xE9\xF6\xFE", "\xC0\xC9\xD6\xDE"},   // à é ö þ
      {"\xF7\xDF", "\xF7\xDF"},                   // ÷ and ß have no capitals
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},   // š œ ž ÿ
      {"", ""},
  };
  for (const auto& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.in);
    EXPECT_EQ(AnsiUpper(buffer), buffer) << c.in;
    EXPECT_STREQ(buffer, c.out) << c.in;
    AnsiLower(buffer);
    // The mixed row cannot come back to its input: MIXED 09 ! is lowered to mixed 09 !.
    if (std::strcmp(c.in, "\xF7\xDF") != 0 && std::strcmp(c.in, "MiXeD 09 !") != 0) {
      EXPECT_STREQ(buffer, c.in) << "lower case of " << c.out;
    }
  }
}

// A pointer whose upper part is zero carries one character in its low byte, and the answer comes
// back the same way. Nothing may be read from that address.
TEST(AnsiUpper, OneCharacterInTheLowWord) {
  const LPSTR result = AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(0xE9)));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), 0xC9u);
}

TEST(Lstrcmpi, IgnoresCaseOfEveryLetter) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"password", "PASSWORD", 0},
      {"\xE9t\xE9", "\xC9T\xC9", 0},
      {"abc", "abd", -1},
      {"abd", "ABC", 1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"a", "", 1},
  };
  for (const auto& c : cases) {
    const int r = lstrcmpi(c.a, c.b);
    // Only the sign of the result counts; this brings it to -1, 0 or 1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(Lstr, LengthCopyAndCat) {
  EXPECT_EQ(lstrlen("Screen Saver.Lumaterra"), 22);
  EXPECT_EQ(lstrlen(""), 0);
  EXPECT_EQ(lstrlen(nullptr), 0);
  char buffer[16];
  EXPECT_EQ(lstrcpy(buffer, "ab"), buffer);
  lstrcat(buffer, "cd");
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_NE(lstrcmp("a", "A"), 0);
}

TEST(Random, TheCStandardsSampleSequence) {
  // Seed 1 (also the sequence without a seed) gives these first values.
  lum_srand(1);
  // In the standard's sample the state 1 becomes 1 * 1103515245 + 12345 = 1103527590; divided by
  // 65536 and taken modulo 32768 that gives 16838.
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int e : expected) EXPECT_EQ(lum_rand(), e);
}

TEST(Random, ResultsStayIn0To32767AndRepeatPerSeed) {
  for (unsigned seed : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
    lum_srand(seed);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
      const int r = lum_rand();
      ASSERT_GE(r, 0) << "seed " << seed;
      ASSERT_LE(r, LUM_RAND_MAX) << "seed " << seed;
      first.push_back(r);
    }
    // Seeding again must reset the whole state, so that the same 1000 values return. The seeds
    // include 0 and the largest 16-bit and 32-bit values.
    lum_srand(seed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(lum_rand(), first[static_cast<std::size_t>(i)]) << "seed " << seed;
  }
}

}  // namespace

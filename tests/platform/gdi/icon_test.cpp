// Icons: DrawIcon applies the AND mask, then XORs the picture: mask 0 shows
// the picture, mask 1 with a black picture pixel leaves the screen, mask 1
// with a coloured pixel inverts through it.
#include "platform/gdi/objects.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using gdi_test::Screen;
using lum::platform::gdi::ScreenDepth;

TEST(DrawIcon, AndMaskThenXorPicture) {
  Screen screen(32, 4, ScreenDepth::Sixteen);
  for (int x = 0; x < 32; ++x) {
    for (int y = 0; y < 4; ++y) screen.set_value(x, y, 12);  // blue
  }
  // A 16 by 1 icon, 4 bits: pixel pairs (mask, picture) chosen per column.
  //   columns 0-3: mask 0, picture red (9): red
  //   columns 4-7: mask 1, picture black (0): stays blue
  //   columns 8-11: mask 1, picture 15: blue XOR 15 = 3
  //   columns 12-15: mask 0, picture black: black
  const BYTE and_bits[2] = {0x0F, 0xF0};
  const BYTE xor_bits[8] = {0x99, 0x99, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  HICON icon = CreateIcon(nullptr, 16, 1, 1, 4, and_bits, xor_bits);
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIcon(screen.dc, 8, 2, icon));
  const std::uint32_t expected[4] = {9, 12, 3, 0};
  for (int x = 0; x < 16; ++x) EXPECT_EQ(screen.value(8 + x, 2), expected[x / 4]) << "icon column " << x;
  EXPECT_EQ(screen.value(7, 2), 12u);
  EXPECT_EQ(screen.value(8, 1), 12u);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST(DrawIcon, IsClippedAtTheScreenEdge) {
  Screen screen(4, 4, ScreenDepth::Palette);
  std::vector<BYTE> and_bits(32 * 4, 0x00);  // all opaque
  std::vector<BYTE> xor_bits(32 * 32, 255);  // white (8 bits)
  HICON icon = CreateIcon(nullptr, 32, 32, 1, 8, and_bits.data(), xor_bits.data());
  DrawIcon(screen.dc, -30, -30, icon);
  EXPECT_EQ(screen.changed(0).size(), 4u);
  EXPECT_EQ(screen.value(1, 1), 255u);
  DestroyIcon(icon);
}

TEST(DrawIcon, APictureOfAnotherKindIsMatchedByColour) {
  Screen screen(2, 1, ScreenDepth::TrueColor);
  const BYTE and_bits[2] = {0x00, 0x00};
  const BYTE xor_bits[2] = {0x9C, 0x00};  // 4 bits: red, blue
  HICON icon = CreateIcon(nullptr, 2, 1, 1, 4, and_bits, xor_bits);
  DrawIcon(screen.dc, 0, 0, icon);
  EXPECT_EQ(screen.value(0, 0), 0xFF0000u);
  EXPECT_EQ(screen.value(1, 0), 0x0000FFu);
  DestroyIcon(icon);
}

TEST(LoadIcon, GivesTheSystemsStopAndExclamationIcons) {
  Screen screen(64, 32, ScreenDepth::Sixteen);
  HICON hand = LoadIcon(nullptr, IDI_HAND);
  HICON exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(exclamation, nullptr);
  EXPECT_NE(hand, exclamation);
  EXPECT_EQ(LoadIcon(nullptr, IDI_HAND), hand) << "shared: the same handle each time";
  const int before = lum::platform::gdi::live_icon_count();
  DrawIcon(screen.dc, 0, 0, hand);
  DrawIcon(screen.dc, 32, 0, exclamation);
  EXPECT_EQ(screen.value(16, 8), 9u) << "the stop sign is red";
  EXPECT_EQ(screen.value(16, 16), 15u) << "with a white bar";
  EXPECT_EQ(screen.value(0, 0), 0u) << "its corners are transparent";
  EXPECT_EQ(screen.value(32 + 8, 24), 11u) << "the warning is yellow";
  EXPECT_EQ(screen.value(32 + 15, 12), 0u) << "with a black mark";
  EXPECT_EQ(lum::platform::gdi::live_icon_count(), before) << "shared icons are not the program's to free";
  EXPECT_EQ(LoadIcon(nullptr, reinterpret_cast<LPCSTR>(std::uintptr_t{32600})), nullptr);
}

TEST(CreateIcon, RefusesWhatItCannotHold) {
  const BYTE bits[4] = {};
  EXPECT_EQ(CreateIcon(nullptr, 0, 1, 1, 1, bits, bits), nullptr);
  EXPECT_EQ(CreateIcon(nullptr, 2, 1, 1, 3, bits, bits), nullptr);
  EXPECT_EQ(CreateIcon(nullptr, 2, 1, 1, 1, nullptr, bits), nullptr);
}

}  // namespace

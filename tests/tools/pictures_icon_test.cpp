// Structure of the committed program icon (resources/lumsave.ico, icon
// group 100): one 32 by 32, 16-colour image in the icon file format with
// its colour bits and mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/tools/pictures_files.h"

namespace {

using pictures::le;

// The offsets follow on from one another: the image starts at 22, its colour table at 62, the
// colour bits at 126 and the mask at 638. The mask's 32 rows of 4 bytes then end at 766, the file
// size that the tests assert before reading any pixel.
constexpr std::size_t kImage = 6 + 16;
constexpr std::size_t kTable = kImage + 40;
constexpr std::size_t kXor = kTable + 64;
constexpr std::size_t kAnd = kXor + 512;
constexpr int kSize = 32;

class ProgramIcon : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> file = pictures::read_resource("lumsave.ico");

  int colour(int x, int y) const { return pictures::four_bit_pixel(file, kXor, kSize, kSize, x, y); }
  bool transparent(int x, int y) const {
    // Mask rows are stored bottom first and the leftmost pixel is a byte's highest bit. Pixel (10,
    // 0) is in the last stored row, at byte 638 + 31 * 4 + 1 = 763, shifted right by 5.
    return (file.at(kAnd + static_cast<std::size_t>(kSize - 1 - y) * 4 + x / 8) >> (7 - x % 8)) & 1;
  }
};

TEST_F(ProgramIcon, DirectoryNamesOneImage) {
  ASSERT_EQ(file.size(), 766u);
  // The resource length 744 is everything after the 22 directory bytes: 40 of header, 64 of table,
  // 512 of colour bits and 128 of mask.
  pictures::expect_fields(file, {{"idReserved", 0, 2, 0},
                                 {"idType", 2, 2, 1},
                                 {"idCount", 4, 2, 1},
                                 {"bWidth", 6, 1, 32},
                                 {"bHeight", 7, 1, 32},
                                 {"bColorCount", 8, 1, 16},
                                 {"bReserved", 9, 1, 0},
                                 {"wPlanes", 10, 2, 1},
                                 {"wBitCount", 12, 2, 4},
                                 {"dwBytesInRes", 14, 4, 744},
                                 {"dwImageOffset", 18, 4, kImage}});
}

TEST_F(ProgramIcon, ImageIsA4BitDibOfDoubleHeight) {
  ASSERT_EQ(file.size(), 766u);
  // An icon's header counts the rows of both bitmaps, so 32 rows of colour and 32 of mask give a
  // height of 64.
  pictures::expect_fields(file, {{"biSize", kImage, 4, 40},
                                 {"biWidth", kImage + 4, 4, 32},
                                 {"biHeight (colour bits and mask)", kImage + 8, 4, 64},
                                 {"biPlanes", kImage + 12, 2, 1},
                                 {"biBitCount", kImage + 14, 2, 4},
                                 {"biCompression", kImage + 16, 4, 0},
                                 {"biClrUsed", kImage + 32, 4, 0}});
  pictures::expect_vga_table(file, kTable);
}

TEST_F(ProgramIcon, TransparentPixelsAreBlackSoTheScreenShowsThrough) {
  ASSERT_EQ(file.size(), 766u);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (transparent(x, y)) {
        // Drawing ANDs the screen with the mask and then XORs the colour in, so any colour but
        // black here would alter the screen's own pixel.
        EXPECT_EQ(colour(x, y), 0) << "column " << x << ", row " << y;
      }
}

TEST_F(ProgramIcon, GlobeIsOpaqueAndItsSurroundingsTransparent) {
  ASSERT_EQ(file.size(), 766u);
  struct Case {
    int x, y;
    bool opaque;
  } cases[] = {{16, 16, true}, {3, 16, true}, {28, 16, true}, {16, 2, true}, {16, 29, true},
               {0, 0, false},  {31, 0, false}, {0, 31, false}, {31, 31, false}, {3, 3, false}};
  // The opaque points lie near the disc's four extremes and at its middle; (3, 3) is inside the
  // disc's bounding square but outside its curve.
  for (const Case& c : cases)
    EXPECT_EQ(!transparent(c.x, c.y), c.opaque) << "column " << c.x << ", row " << c.y;
}

TEST_F(ProgramIcon, LeftHalfIsInDaylightAndRightHalfInNight) {
  ASSERT_EQ(file.size(), 766u);
  // Day colours are the bright ones (9 to 15), night colours the dark ones.
  int bright_left = 0, bright_right = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (transparent(x, y)) continue;
      bool bright = colour(x, y) >= 9;
      // Columns 12 to 19 count for neither side, which leaves room for the boundary between day
      // and night.
      if (x < 12) bright_left += bright;
      if (x >= 20) bright_right += bright;
    }
  EXPECT_GT(bright_left, 150);
  EXPECT_LT(bright_right, 10);
}

}  // namespace

// Layout of the committed Moon picture (resources/moonicon.bmp) and its
// agreement with the icon's fixed mask: the mask's opaque pixels are
// exactly the picture's non-black ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tests/tools/pictures_files.h"

namespace {

constexpr std::size_t kTable = 14 + 40;
// Sixteen colours of four bytes take 64 bytes, so the pixels start at byte 118; 32 rows of 16
// bytes then end at 630, the file size each test asserts.
constexpr std::size_t kPixels = kTable + 64;
constexpr int kSize = 32;
// Indexes into the colour table, in the order of pictures::kVga.
constexpr int kBlack = 0, kLightGrey = 7, kDarkGrey = 8, kRed = 9, kWhite = 15;

// The icon's AND mask, 4 bytes a row from the top; a 0 bit is opaque.
constexpr std::array<std::array<std::uint8_t, 4>, 32> kMask = {{
    {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xE0, 0x07, 0xFF}, {0xFF, 0x80, 0x01, 0xFF}, {0xFF, 0x00, 0x00, 0xFF},
    {0xFC, 0x00, 0x00, 0x3F}, {0xFC, 0x00, 0x00, 0x3F}, {0xF8, 0x00, 0x00, 0x1F}, {0xF0, 0x00, 0x00, 0x0F},
    {0xE0, 0x00, 0x00, 0x0F}, {0xE0, 0x00, 0x00, 0x07}, {0xE0, 0x00, 0x00, 0x07}, {0xC0, 0x00, 0x00, 0x03},
    {0xC0, 0x00, 0x00, 0x03}, {0xC0, 0x00, 0x00, 0x03}, {0xC0, 0x00, 0x00, 0x03}, {0xC0, 0x00, 0x00, 0x03},
    {0xC0, 0x00, 0x00, 0x03}, {0xE0, 0x00, 0x00, 0x07}, {0xE0, 0x00, 0x00, 0x07}, {0xE0, 0x00, 0x00, 0x07},
    {0xF0, 0x00, 0x00, 0x0F}, {0xF0, 0x00, 0x00, 0x0F}, {0xF8, 0x00, 0x00, 0x1F}, {0xFC, 0x00, 0x00, 0x3F},
    {0xFE, 0x00, 0x00, 0x7F}, {0xFF, 0x00, 0x00, 0xFF}, {0xFF, 0xC0, 0x03, 0xFF}, {0xFF, 0xF0, 0x1F, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF},
}};

// The highest bit of a mask byte is its leftmost pixel. In row 1, byte 1 is 0xE0: column 10 shifts
// it by 5 and gets 1, transparent, while column 11 shifts by 4 and gets 0, opaque.
bool mask_opaque(int x, int y) { return ((kMask[y][x / 8] >> (7 - x % 8)) & 1) == 0; }

class MoonPicture : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the picture is read again every time.
  std::vector<std::uint8_t> file = pictures::read_resource("moonicon.bmp");
  // Takes y from the top, as mask_opaque does, so one pair of coordinates serves both although the
  // bitmap stores its bottom row first.
  int pixel(int x, int y) const { return pictures::four_bit_pixel(file, kPixels, kSize, kSize, x, y); }
};

TEST_F(MoonPicture, IsA616ByteResourceBehindAFileHeader) {
  ASSERT_EQ(file.size(), 630u);
  pictures::expect_icon_picture_header(file);
}

TEST_F(MoonPicture, CarriesTheVgaColourTable) {
  // Must stop the test on a short file: expect_vga_table reads the reserved bytes without a bounds
  // check.
  ASSERT_EQ(file.size(), 630u);
  pictures::expect_vga_table(file, kTable);
}

TEST_F(MoonPicture, MaskShowsExactlyTheNonBlackPixels) {
  ASSERT_EQ(file.size(), 630u);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int p = pixel(x, y);
      if (mask_opaque(x, y))
        EXPECT_TRUE(p == kDarkGrey || p == kLightGrey || p == kWhite || (p == kRed && x == 20 && y == 14))
            << "opaque pixel at column " << x << ", row " << y << " has colour " << p;
      else
        EXPECT_EQ(p, kBlack) << "transparent pixel at column " << x << ", row " << y;
    }
}

TEST_F(MoonPicture, HasOneRedMarkerWithADarkGreyRightNeighbour) {
  ASSERT_EQ(file.size(), 630u);
  int reds = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) reds += pixel(x, y) == kRed;
  EXPECT_EQ(reds, 1);
  // Both pixels share one byte: row 14 is stored as row 17, so it is 118 + 17 * 16 + 10 = 400,
  // with column 20 in the high half and column 21 in the low.
  EXPECT_EQ(pixel(20, 14), kRed);
  EXPECT_EQ(pixel(21, 14), kDarkGrey);
}

TEST_F(MoonPicture, ShowsAllThreeGreys) {
  ASSERT_EQ(file.size(), 630u);
  // A four-bit pixel is at most 15, so it cannot index past these counters.
  std::array<int, 16> count{};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ++count[pixel(x, y)];
  // The maria, the highlands and the brightest craters each take a fair part.
  EXPECT_GT(count[kDarkGrey], 60);
  EXPECT_GT(count[kLightGrey], 200);
  EXPECT_GT(count[kWhite], 10);
}

}  // namespace

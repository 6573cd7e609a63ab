// Layout of the committed Sun mark (resources/sunmark.bmp) and its agreement
// with the mark's fixed mask: the mask's opaque pixels are exactly the
// picture's non-black ones, and the mark is symmetric about its centre
// pixel, so that its middle is the point it marks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/sun_mark.h"
#include "tests/tools/pictures_files.h"

namespace {

constexpr std::size_t kTable = 14 + 40;
constexpr std::size_t kPixels = kTable + 64;
constexpr int kSize = 32;
constexpr int kCentre = 15;
constexpr int kBlack = 0, kRed = 9, kYellow = 11;

bool mask_opaque(int x, int y) { return ((SunMask[y * 4 + x / 8] >> (7 - x % 8)) & 1) == 0; }

class SunPicture : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> file = pictures::read_resource("sunmark.bmp");
  int pixel(int x, int y) const { return pictures::four_bit_pixel(file, kPixels, kSize, kSize, x, y); }
};

TEST_F(SunPicture, IsA616ByteResourceBehindAFileHeader) {
  ASSERT_EQ(file.size(), 630u);
  pictures::expect_icon_picture_header(file);
  pictures::expect_vga_table(file, kTable);
}

TEST_F(SunPicture, MaskShowsExactlyTheNonBlackPixels) {
  ASSERT_EQ(file.size(), 630u);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int p = pixel(x, y);
      if (mask_opaque(x, y)) {
        EXPECT_TRUE(p == kRed || p == kYellow) << "opaque pixel at column " << x << ", row " << y << " has colour " << p;
      } else {
        EXPECT_EQ(p, kBlack) << "transparent pixel at column " << x << ", row " << y;
      }
    }
}

TEST_F(SunPicture, IsSymmetricAboutItsCentrePixelWithAYellowMiddle) {
  ASSERT_EQ(file.size(), 630u);
  EXPECT_EQ(pixel(kCentre, kCentre), kYellow);
  int opaque = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int mx = 2 * kCentre - x, my = 2 * kCentre - y;
      if (!mask_opaque(x, y)) continue;
      ++opaque;
      ASSERT_TRUE(mx >= 0 && mx < kSize && my >= 0 && my < kSize) << "column " << x << ", row " << y;
      EXPECT_EQ(pixel(x, y), pixel(mx, my)) << "column " << x << ", row " << y << " against its mirror";
      EXPECT_EQ(pixel(x, y), pixel(y, x)) << "column " << x << ", row " << y << " against its diagonal mirror";
    }
  EXPECT_GT(opaque, 40) << "a mark, not a dot";
  EXPECT_LT(opaque, 120) << "a small mark";
}

}  // namespace

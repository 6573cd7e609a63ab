// The screen copied out to desktop pixels: colours through the screen's
// own colour set, each logical pixel a square of scale by scale, clipped to
// the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/surface.h"
#include "platform/backend/screen_image.h"
#include "platform/gdi/surface_image.h"

namespace lum::test {
namespace {

using platform::gdi::Surface;
using platform::blit_scaled;
using platform::gdi::colour_lookup;
using platform::gdi::image_of;

// Draws into a small Surface, wraps it with image_of and its colour lookup, and checks what
// blit_scaled writes into an array of 32-bit pixels. The rectangles passed in and returned count
// logical pixels, while the array is indexed by scaled pixels, y times the row length plus x. Two
// of the arrays start with a marker value, so a pixel that was not written can be told from a
// black one.
TEST(ScreenBlit, SixteenColourValuesBecomeTheirColoursScaled) {
  Surface s(3, 2, 4);
  s.set(0, 0, 9);   // light red
  s.set(2, 1, 15);  // white
  const auto lookup = colour_lookup(s);
  ASSERT_EQ(lookup.size(), 16u);
  // 3 by 2 logical pixels at scale 2 need 6 by 4 output pixels.
  std::vector<std::uint32_t> out(6 * 4, 0xDEADBEEF);
  const RECT done = blit_scaled(image_of(s, lookup), RECT{0, 0, 3, 2}, 2, out.data(), 6);
  EXPECT_EQ(done.right, 3);
  EXPECT_EQ(done.bottom, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(out[std::size_t(y * 6 + x)], 0xFF0000u) << x << "," << y;
  EXPECT_EQ(out[2], 0u) << "black beside it";
  // Logical pixel (2, 1) covers columns 4 and 5 of rows 2 and 3.
  for (int y = 2; y < 4; ++y)
    for (int x = 4; x < 6; ++x) EXPECT_EQ(out[std::size_t(y * 6 + x)], 0xFFFFFFu) << x << "," << y;
}

TEST(ScreenBlit, OnlyTheAreaAskedForIsWrittenAndItIsClippedToTheScreen) {
  Surface s(4, 4, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.set(x, y, 1);
  std::vector<std::uint32_t> out(4 * 4, 7);
  // Clipping to the 4 by 4 surface turns {2, -5, 9, 1} into {2, 0, 4, 1}, which is two pixels.
  const RECT done = blit_scaled(image_of(s, colour_lookup(s)), RECT{2, -5, 9, 1}, 1, out.data(), 4);
  EXPECT_EQ(done.left, 2);
  EXPECT_EQ(done.top, 0);
  EXPECT_EQ(done.right, 4);
  EXPECT_EQ(done.bottom, 1);
  EXPECT_EQ(out[0], 7u) << "left of the area";
  EXPECT_EQ(out[2], 0xFFFFFFu);
  EXPECT_EQ(out[3], 0xFFFFFFu);
  EXPECT_EQ(out[4 + 2], 7u) << "below the area";
  const RECT none = blit_scaled(image_of(s, colour_lookup(s)), RECT{5, 5, 9, 9}, 1, out.data(), 4);
  EXPECT_EQ(none.right - none.left, 0);
}

TEST(ScreenBlit, TrueColourValuesAreTheirOwnColours) {
  Surface s(2, 1, 32);
  s.set(1, 0, 0x123456);
  // A 32-bit value is already a colour, so there is no table to look it up in.
  EXPECT_TRUE(colour_lookup(s).empty());
  std::vector<std::uint32_t> out(2 * 3 * 3, 0);
  blit_scaled(image_of(s, colour_lookup(s)), RECT{0, 0, 2, 1}, 3, out.data(), 6);
  EXPECT_EQ(out[3], 0x123456u);
  // The far corner of the 3 by 3 square that begins at out[3].
  EXPECT_EQ(out[2 * 6 + 5], 0x123456u);
  EXPECT_EQ(out[2], 0u);
}

}  // namespace
}  // namespace lum::test

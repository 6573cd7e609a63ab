// Pixel storage of each kind of surface: the largest device value of the
// depth comes back whole, bits above it are dropped, and the typed rows
// see the same pixels as get and set.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/surface.h"

namespace lum::test {
namespace {

using platform::gdi::Surface;

struct DepthCase {
  int bits;
  std::uint32_t largest;
};

constexpr DepthCase kDepths[] = {{1, 0x1}, {4, 0xF}, {8, 0xFF}, {32, 0xFFFFFF}};

TEST(SurfaceStorage, LargestValueComesBackAndHigherBitsAreDropped) {
  for (const DepthCase& c : kDepths) {
    Surface s(3, 2, c.bits);
    s.set(2, 1, c.largest);
    EXPECT_EQ(s.get(2, 1), c.largest) << c.bits << " bits: largest value";
    s.set(0, 0, 0xFF000000u | c.largest);
    EXPECT_EQ(s.get(0, 0), c.largest) << c.bits << " bits: bits above the depth";
    EXPECT_EQ(s.get(1, 0), 0u) << c.bits << " bits: untouched pixel";
  }
}

TEST(SurfaceStorage, TypedRowsSeeThePixelsOfGetAndSet) {
  for (const DepthCase& c : kDepths) {
    Surface s(4, 3, c.bits);
    s.set(3, 2, c.largest);
    s.for_rows([&](auto rows) {
      EXPECT_EQ(std::uint32_t(rows(2)[3]), c.largest) << c.bits << " bits: read through the row";
      rows(1)[0] = 1;
    });
    EXPECT_EQ(s.get(0, 1), 1u) << c.bits << " bits: written through the row";
    EXPECT_EQ(s.get(3, 1), 0u) << c.bits << " bits: neighbour row untouched";
  }
}

}  // namespace
}  // namespace lum::test

// The information header of a device-independent bitmap as it comes from
// outside: each height, the most negative one too, has a defined outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "platform/gdi/dib.h"

namespace {

using lum::platform::gdi::read_dib_header;

// A header and the colour table's room after it, from little-endian bytes.
std::optional<lum::platform::gdi::DibHeader> HeaderOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> packed(bytes);
  // The zero fill gives the reader a header and a full table of 256 colours to look at, however
  // few bytes the case supplies.
  packed.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  return read_dib_header(reinterpret_cast<const BITMAPINFO*>(packed.data()));
}

// Fields not set here stay zero, so the height is the one thing that differs between headers built
// by this function.
std::vector<std::uint8_t> OnePixelWide(std::int32_t height) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 1;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 8;
  std::vector<std::uint8_t> bytes(sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  return bytes;
}

TEST(DibHeader, TheMostNegativeHeightAsTheFuzzerGaveItIsRefused) {
  // 28000000 01000000 00000080 01000800, then 32 zero bytes.
  std::vector<std::uint8_t> bytes = {0x28, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0, 0x08, 0};
  // Bytes 8 to 11 are biHeight: 00 00 00 80 read little-endian is 0x80000000, or -2147483648. Its
  // positive counterpart does not fit in 32 bits, so a plain negation to get the row count would
  // overflow.
  bytes.resize(48, 0);
  EXPECT_FALSE(HeaderOf(bytes).has_value());
}

TEST(DibHeader, EachHeightHasItsOutcome) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  // Heights are taken from 1 to 32767 in either direction. The sign gives only the row order:
  // -32767 yields 32767 rows with bottom_up false. For a refused height, rows and bottom_up are
  // placeholders that are never compared.
  const struct {
    std::int32_t height;
    bool taken;
    int rows;
    bool bottom_up;
  } cases[] = {
      {kLeast, false, 0, false}, {kLeast + 1, false, 0, false}, {-32768, false, 0, false},
      {-32767, true, 32767, false}, {-1, true, 1, false},       {0, false, 0, false},
      {1, true, 1, true},         {32767, true, 32767, true},   {32768, false, 0, false},
      {kMost, false, 0, false},
  };
  for (const auto& c : cases) {
    const auto header = HeaderOf(OnePixelWide(c.height));
    ASSERT_EQ(header.has_value(), c.taken) << "biHeight " << c.height;
    if (!header) continue;
    EXPECT_EQ(header->height, c.rows) << "biHeight " << c.height;
    EXPECT_EQ(header->bottom_up, c.bottom_up) << "biHeight " << c.height;
  }
}

}  // namespace

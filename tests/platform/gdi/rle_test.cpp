// Run-length encoded pictures (BI_RLE4, BI_RLE8): runs of alternating
// nibbles, absolute runs padded to a word, end of line, delta and end of
// picture; streams that end early or run off the picture stop there.
#include <string>

#include "platform/gdi/dib.h"
#include "tests/support/case_name.h"
#include "tests/platform/gdi/gdi_fixture.h"

namespace {

using lum::platform::gdi::decode_dib;
using lum::platform::gdi::DecodedDib;
using lum::platform::gdi::DibHeader;

DibHeader header(int width, int height, DWORD compression) {
  DibHeader h;
  h.width = width;
  h.height = height;
  h.bits = compression == BI_RLE4 ? 4 : 8;
  h.compression = compression;
  h.colors = 1 << h.bits;
  return h;
}

// The picture as text rows from the top: a hex digit per pixel, '.' where
// the stream gave none.
std::vector<std::string> picture(const DecodedDib& d) {
  std::vector<std::string> rows;
  for (int y = 0; y < d.height; ++y) {
    std::string row;
    for (int x = 0; x < d.width; ++x) row += d.has(x, y) ? "0123456789ABCDEF"[d.at(x, y) & 15] : '.';
    rows.push_back(row);
  }
  return rows;
}

struct RleCase {
  const char* name;
  int width;
  int height;
  DWORD compression;
  std::vector<std::uint8_t> stream;
  std::vector<std::string> rows;  // from the top
};

class RleTest : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleTest, Decodes) {
  const RleCase& c = GetParam();
  const DecodedDib d = decode_dib(header(c.width, c.height, c.compression), c.stream.data(), c.stream.size(), 0, c.height);
  EXPECT_EQ(picture(d), c.rows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rle, RleTest,
    ::testing::Values(
        RleCase{"rle4 runs alternate nibbles", 6, 1, BI_RLE4, {5, 0x12, 1, 0x30, 0, 1}, {"121213"}},
        RleCase{"rle4 absolute run padded to a word", 6, 1, BI_RLE4, {0, 3, 0xAB, 0xC0, 3, 0x77, 0, 1}, {"ABC777"}},
        RleCase{"rle4 absolute run of five", 5, 1, BI_RLE4, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}, {"12345"}},
        RleCase{"rle4 end of line goes up a row", 3, 2, BI_RLE4, {2, 0x11, 0, 0, 3, 0x22, 0, 1}, {"222", "11."}},
        RleCase{"rle4 delta skips pixels", 4, 2, BI_RLE4, {1, 0x50, 0, 2, 2, 1, 1, 0x60, 0, 1}, {"...6", "5..."}},
        RleCase{"rle4 run past the row end is cut", 3, 1, BI_RLE4, {6, 0x9A, 0, 1}, {"9A9"}},
        RleCase{"rle4 stream ending early keeps what it drew", 4, 2, BI_RLE4, {2, 0xEE, 0}, {"....", "EE.."}},
        RleCase{"rle4 truncated absolute run stops", 4, 1, BI_RLE4, {1, 0x30, 0, 6, 0x12}, {"3..."}},
        RleCase{"rle4 rows past the top are dropped", 2, 1, BI_RLE4, {2, 0x11, 0, 0, 2, 0x22, 0, 1}, {"11"}},
        RleCase{"rle8 runs and absolute", 5, 1, BI_RLE8, {2, 7, 0, 3, 1, 2, 3, 0, 0, 1}, {"77123"}}),
    lum::test::ByCaseName{});

TEST(Rle4, DrawsThroughStretchDIBitsLeavingSkippedPixels) {
  gdi_test::Screen screen(4, 2, lum::platform::gdi::ScreenDepth::Sixteen);
  const RECT all{0, 0, 4, 2};
  FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Bottom row: two red; then end of picture.
  const std::vector<std::uint8_t> stream = {2, 0x11, 0, 1};
  const gdi_test::Dib dib = gdi_test::make_dib(4, 2, 4, BI_RLE4, {0x000000, 0xFF0000}, stream);
  StretchDIBits(screen.dc, 0, 0, 4, 2, 0, 0, 4, 2, dib.bits(), dib.info(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(screen.value(0, 1), 9u);
  EXPECT_EQ(screen.value(1, 1), 9u);
  EXPECT_EQ(screen.value(2, 1), 15u) << "pixels the stream never reached stay";
  EXPECT_EQ(screen.value(0, 0), 15u);
}

}  // namespace

// The committed start-up sign (resources/savesign.bmp): its header, and its
// BI_RLE4 pixels decoded by a reader written here from the format's rules
// and encoded again by the sign maker's encoder to the same bytes; the
// encoder's edge cases on small rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/pictures_files.h"
#include "tools/savesign/rle4.h"

namespace {

// The RLE stream runs from byte 118 to the end of the file. Its length depends on how well the
// rows compress, so the tests ask for more than kBits bytes, not for a fixed size.
constexpr std::size_t kTable = 14 + 40;
constexpr std::size_t kBits = kTable + 64;
constexpr int kWidth = 367, kHeight = 198;

// Decodes BI_RLE4 data to colour indexes, rows from the top, or nothing
// with `error` set when the stream breaks a rule: a row longer or shorter
// than the width, a delta escape (our encoder writes none), an absolute
// run not padded to a 16-bit boundary, data after the end of the bitmap,
// or no end at all.
std::optional<std::vector<std::uint8_t>> decode_rle4(const std::vector<std::uint8_t>& data, int width, int height,
                                                     std::string& error) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
  // Pixels gather here until an escape ends the row; one run can push the row past the width
  // before the check at the foot of the loop rejects it.
  std::vector<std::uint8_t> row;
  int row_from_bottom = 0;
  std::size_t at = 0;
  // Both escapes that end a row go through here. Refusing a row beyond the height also keeps the
  // copy below from starting before the buffer.
  auto end_row = [&]() {
    if (static_cast<int>(row.size()) != width || row_from_bottom >= height) {
      error = "row " + std::to_string(row_from_bottom) + " holds " + std::to_string(row.size()) + " pixels";
      return false;
    }
    // The stream holds the bottom row first and the result the top row first: with a height of 2,
    // the first row goes to offset width and the second to 0.
    std::copy(row.begin(), row.end(), pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row_from_bottom) * width);
    row.clear();
    ++row_from_bottom;
    return true;
  };
  // Each code takes two bytes. A lone last byte ends the loop and is reported as a missing end of
  // bitmap.
  while (at + 2 <= data.size()) {
    std::uint8_t count = data[at], value = data[at + 1];
    at += 2;
    if (count > 0) {
      // A run alternates the two halves of its byte, the high one first: 07 4C gives 4, 12, 4, 12,
      // 4, 12, 4.
      for (int i = 0; i < count; ++i) row.push_back(i % 2 == 0 ? value >> 4 : value & 0x0F);
    } else if (value == 0) {
      if (!end_row()) return std::nullopt;
    } else if (value == 1) {
      // The end of the bitmap also closes the last row, so that row must have no end-of-line
      // escape of its own; with one, the empty row left here would fail the width check.
      if (!end_row()) return std::nullopt;
      if (row_from_bottom != height) {
        error = "the bitmap ends after " + std::to_string(row_from_bottom) + " rows";
        return std::nullopt;
      }
      if (at != data.size()) {
        error = std::to_string(data.size() - at) + " bytes after the end of the bitmap";
        return std::nullopt;
      }
      return pixels;
    } else if (value == 2) {
      error = "delta escape at byte " + std::to_string(at - 2);
      return std::nullopt;
    } else {
      // Two pixels share a byte and the run is padded to an even number of bytes: 5 pixels take 3
      // bytes and one of padding, 3 pixels take 2 and none.
      std::size_t bytes = (value + 1) / 2;
      std::size_t padded = (bytes + 1) / 2 * 2;
      // The padded length is checked before any pixel is read, so the loop and the padding test
      // below stay inside the data.
      if (at + padded > data.size()) {
        error = "absolute run cut short at byte " + std::to_string(at);
        return std::nullopt;
      }
      for (int i = 0; i < value; ++i) row.push_back(i % 2 == 0 ? data[at + i / 2] >> 4 : data[at + i / 2] & 0x0F);
      if (padded > bytes && data[at + bytes] != 0) {
        error = "absolute run padding not zero at byte " + std::to_string(at + bytes);
        return std::nullopt;
      }
      at += padded;
    }
    if (static_cast<int>(row.size()) > width) {
      error = "row " + std::to_string(row_from_bottom) + " runs past the width";
      return std::nullopt;
    }
  }
  error = "no end-of-bitmap escape";
  return std::nullopt;
}

class StartupSign : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> file = pictures::read_resource("savesign.bmp");
  // Callers must first assert that the file is longer than kBits, or the start of this range would
  // lie past its end.
  std::vector<std::uint8_t> encoded() const { return {file.begin() + kBits, file.end()}; }
};

TEST_F(StartupSign, HeaderDescribesA367By198Rle4Picture) {
  ASSERT_GT(file.size(), kBits);
  std::vector<pictures::Field> fields = pictures::bitmap_file_fields(static_cast<std::uint32_t>(file.size()), 16);
  fields.insert(fields.end(), {{"biWidth", 18, 4, 367},
                               {"biHeight", 22, 4, 198},
                               {"biBitCount", 28, 2, 4},
                               {"biCompression (BI_RLE4)", 30, 4, 2},
                               {"biSizeImage", 34, 4, static_cast<std::uint32_t>(file.size() - kBits)},
                               {"biClrUsed", 46, 4, 0}});
  pictures::expect_fields(file, fields);
  pictures::expect_vga_table(file, kTable);
}

TEST_F(StartupSign, DecodesAndEncodesAgainToTheSameBytes) {
  ASSERT_GT(file.size(), kBits);
  std::string error;
  std::optional<std::vector<std::uint8_t>> pixels = decode_rle4(encoded(), kWidth, kHeight, error);
  ASSERT_TRUE(pixels) << error;
  // Different streams can decode to the same pixels, so this also pins how the encoder splits rows
  // into runs. A change to those choices fails here until the picture is encoded again.
  EXPECT_EQ(rle4::encode(*pixels, kWidth, kHeight), encoded());
}

TEST_F(StartupSign, IsFramedAndMostlyLightGrey) {
  ASSERT_GT(file.size(), kBits);
  std::string error;
  std::optional<std::vector<std::uint8_t>> pixels = decode_rle4(encoded(), kWidth, kHeight, error);
  ASSERT_TRUE(pixels) << error;
  // Rows of the decoded picture count from the top, so y = 0 is the top edge.
  auto at = [&](int x, int y) { return (*pixels)[static_cast<std::size_t>(y) * kWidth + x]; };
  for (int x = 0; x < kWidth; ++x) {
    EXPECT_EQ(at(x, 0), 0) << "top edge, column " << x;
    EXPECT_EQ(at(x, kHeight - 1), 0) << "bottom edge, column " << x;
  }
  for (int y = 0; y < kHeight; ++y) {
    EXPECT_EQ(at(0, y), 0) << "left edge, row " << y;
    EXPECT_EQ(at(kWidth - 1, y), 0) << "right edge, row " << y;
  }
  std::size_t grey = 0;
  for (std::uint8_t p : *pixels) grey += p == 7;
  EXPECT_GT(grey, pixels->size() / 3) << "the sign's face is light grey like the screen behind it";
}

// The encoder on single rows: the bytes it must write, and a decode of
// them giving the row back.
struct RowCase {
  const char* name;
  std::vector<std::uint8_t> row;
  std::vector<std::uint8_t> expected;  // empty: check the round trip only
};

// The pattern must not be empty, because its size is the divisor of the index.
std::vector<std::uint8_t> repeated(std::size_t n, std::vector<std::uint8_t> pattern) {
  std::vector<std::uint8_t> row;
  for (std::size_t i = 0; i < n; ++i) row.push_back(pattern[i % pattern.size()]);
  return row;
}

TEST(Rle4Encoder, RowsEncodeAsExpectedAndDecodeBack) {
  // After a zero byte, 1 and 2 are escapes, so an absolute run has at least 3 pixels; that is why
  // two left-over pixels are expected as the run 02 12. A count is one byte, so 300 equal pixels
  // split into 255 and 45 (0x2D).
  const RowCase cases[] = {
      {"one pixel", {5}, {0x01, 0x50, 0x00, 0x01}},
      {"two pixels", {1, 2}, {0x02, 0x12, 0x00, 0x01}},
      {"a run of one colour", repeated(9, {3}), {0x09, 0x33, 0x00, 0x01}},
      {"an alternating run", repeated(7, {4, 12}), {0x07, 0x4C, 0x00, 0x01}},
      {"three unlike pixels, absolute", {1, 2, 3}, {0x00, 0x03, 0x12, 0x30, 0x00, 0x01}},
      {"five unlike pixels, absolute padded", {1, 2, 3, 4, 5}, {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x01}},
      {"absolute then run", {1, 2, 3, 7, 7, 7, 7, 7}, {0x00, 0x03, 0x12, 0x30, 0x05, 0x77, 0x00, 0x01}},
      {"run then two left over", {6, 6, 6, 6, 1, 2}, {0x04, 0x66, 0x02, 0x12, 0x00, 0x01}},
      {"a run longer than 255", repeated(300, {9}), {0xFF, 0x99, 0x2D, 0x99, 0x00, 0x01}},
      {"no runs for more than 255 pixels", repeated(600, {1, 2, 3}), {}},
      {"the sign's odd width", repeated(367, {0, 7, 7, 8, 15}), {}},
  };
  for (const RowCase& c : cases) {
    // Each case is a picture one row high, so the expected bytes end with 00 01 and contain no
    // end-of-line escape.
    std::vector<std::uint8_t> bytes = rle4::encode(c.row, c.row.size(), 1);
    if (!c.expected.empty()) {
      EXPECT_EQ(bytes, c.expected) << c.name;
    }
    std::string error;
    std::optional<std::vector<std::uint8_t>> back = decode_rle4(bytes, static_cast<int>(c.row.size()), 1, error);
    ASSERT_TRUE(back) << c.name << ": " << error;
    EXPECT_EQ(*back, c.row) << c.name;
  }
}

TEST(Rle4Encoder, RowsAreWrittenBottomFirstAndEndWithEndOfBitmap) {
  // Top row all 1, bottom row all 2.
  std::vector<std::uint8_t> pixels = {1, 1, 1, 1, 2, 2, 2, 2};
  // The bottom row's 2s come first, 00 00 separates the rows, and the top row is closed by 00 01
  // alone.
  EXPECT_EQ(rle4::encode(pixels, 4, 2), (std::vector<std::uint8_t>{0x04, 0x22, 0x00, 0x00, 0x04, 0x11, 0x00, 0x01}));
}

TEST(Rle4Decoder, RejectsBrokenStreams) {
  struct Broken {
    const char* name;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"no end", {0x04, 0x11}},
      {"row too short", {0x03, 0x11, 0x00, 0x01}},
      {"row too long", {0x05, 0x11, 0x00, 0x01}},
      {"delta", {0x00, 0x02, 0x01, 0x00, 0x03, 0x11, 0x00, 0x01}},
      {"absolute run cut short", {0x00, 0x04, 0x12}},
      {"bytes after the end", {0x04, 0x11, 0x00, 0x01, 0x00}},
  };
  // All streams are read as one row of 4 pixels. The first holds a full row and fails just for
  // lack of an end; the cut-short run needs 2 bytes and has 1. The error text is not compared.
  for (const Broken& c : cases) {
    std::string error;
    EXPECT_FALSE(decode_rle4(c.data, 4, 1, error)) << c.name;
  }
}

}  // namespace

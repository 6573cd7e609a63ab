// Reading the committed resource pictures for their layout tests: the files
// under resources/, little-endian fields, and the 16-colour VGA table that
// the 4-bit pictures must carry, typed out here as the oracle.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pictures {

inline std::filesystem::path source_root() {
  if (const char* root = std::getenv("LUM_SOURCE_DIR")) return root;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::vector<std::uint8_t> read_resource(const std::string& name) {
  std::filesystem::path path = source_root() / "resources" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  if (at + bytes > b.size()) {
    ADD_FAILURE() << "read of " << bytes << " bytes at " << at << " past the end (" << b.size() << ")";
    return 0;
  }
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

struct Field {
  const char* name;
  std::size_t offset;
  int bytes;
  std::uint32_t expected;
};

// Checks each field of a table against the bytes, naming the field.
inline void expect_fields(const std::vector<std::uint8_t>& b, const std::vector<Field>& fields) {
  for (const Field& f : fields)
    EXPECT_EQ(le(b, f.offset, f.bytes), f.expected) << f.name << " at offset " << f.offset;
}

// The BITMAPFILEHEADER and BITMAPINFOHEADER fields of a bitmap file whose
// colour table has `colours` entries (offsets count from the file's start).
inline std::vector<Field> bitmap_file_fields(std::uint32_t file_size, std::uint32_t colours) {
  return {{"bfType", 0, 2, 0x4D42},
          {"bfSize", 2, 4, file_size},
          {"bfReserved1", 6, 2, 0},
          {"bfReserved2", 8, 2, 0},
          {"bfOffBits", 10, 4, 14 + 40 + 4 * colours},
          {"biSize", 14, 4, 40},
          {"biPlanes", 26, 2, 1},
          {"biXPelsPerMeter", 38, 4, 0},
          {"biYPelsPerMeter", 42, 4, 0},
          {"biClrImportant", 50, 4, 0}};
}

// The header of a 32 by 32 picture of 16 colours behind its file header
// (630 bytes), as the Moon icon and the Sun mark are stored.
inline void expect_icon_picture_header(const std::vector<std::uint8_t>& b) {
  std::vector<Field> fields = bitmap_file_fields(630, 16);
  fields.insert(fields.end(), {{"biWidth", 18, 4, 32},
                               {"biHeight", 22, 4, 32},
                               {"biBitCount", 28, 2, 4},
                               {"biCompression", 30, 4, 0},
                               {"biClrUsed", 46, 4, 0}});
  expect_fields(b, fields);
}

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

inline constexpr std::array<Rgb, 16> kVga = {{{0, 0, 0},
                                              {128, 0, 0},
                                              {0, 128, 0},
                                              {128, 128, 0},
                                              {0, 0, 128},
                                              {128, 0, 128},
                                              {0, 128, 128},
                                              {192, 192, 192},
                                              {128, 128, 128},
                                              {255, 0, 0},
                                              {0, 255, 0},
                                              {255, 255, 0},
                                              {0, 0, 255},
                                              {255, 0, 255},
                                              {0, 255, 255},
                                              {255, 255, 255}}};

// Entry i of an RGBQUAD table starting at `table` (blue, green, red, 0).
inline Rgb table_entry(const std::vector<std::uint8_t>& b, std::size_t table, std::size_t i) {
  std::size_t at = table + 4 * i;
  if (at + 4 > b.size()) {
    ADD_FAILURE() << "colour table entry " << i << " past the end";
    return {};
  }
  return {b[at + 2], b[at + 1], b[at]};
}

inline void expect_vga_table(const std::vector<std::uint8_t>& b, std::size_t table) {
  for (std::size_t i = 0; i < 16; ++i) {
    Rgb e = table_entry(b, table, i);
    EXPECT_EQ(e, kVga[i]) << "colour " << i << ": expected " << int(kVga[i].red) << "," << int(kVga[i].green) << ","
                          << int(kVga[i].blue) << ", got " << int(e.red) << "," << int(e.green) << "," << int(e.blue);
    EXPECT_EQ(b[table + 4 * i + 3], 0) << "reserved byte of colour " << i;
  }
}

// Colour index of pixel (x, y), y from the top, in an uncompressed 4-bit
// bottom-up DIB whose pixels start at `bits`.
inline int four_bit_pixel(const std::vector<std::uint8_t>& b, std::size_t bits, int width, int height, int x, int y) {
  std::size_t row_bytes = (static_cast<std::size_t>(width) * 4 + 31) / 32 * 4;
  std::uint8_t byte = b.at(bits + row_bytes * (height - 1 - y) + x / 2);
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace pictures

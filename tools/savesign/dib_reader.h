// Reads our uncompressed 4- and 8-bit bitmap files (the world picture and
// the Moon picture) back into colour indexes, rows from the top, with their
// colour tables.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

struct DibColour {
  std::uint8_t red, green, blue;
};

struct DibPicture {
  int width = 0, height = 0;
  std::vector<DibColour> colours;
  std::vector<std::uint8_t> indexes;  // rows from the top

  std::uint8_t at(int x, int y) const { return indexes[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a little-endian number of up to four bytes, starting from its highest byte: 34 12 gives
// 0x1234. Throws if the field runs past the end of the data.
inline std::uint32_t dib_le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  if (at + bytes > b.size()) throw std::runtime_error("bitmap file too short");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

inline DibPicture read_bitmap_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 54 bytes are the 14-byte file header and the 40-byte info header after it.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a bitmap file: " + path);
  const std::size_t dib = 14;
  DibPicture p;
  p.width = static_cast<int>(dib_le(b, dib + 4, 4));
  p.height = static_cast<int>(dib_le(b, dib + 8, 4));
  const int bits = static_cast<int>(dib_le(b, dib + 14, 2));
  // A top-down bitmap stores a negative height, so it is turned away here along with compressed
  // files.
  if ((bits != 4 && bits != 8) || dib_le(b, dib + 16, 4) != 0 || p.width <= 0 || p.height <= 0)
    throw std::runtime_error("only bottom-up uncompressed 4- and 8-bit bitmaps are read: " + path);
  std::uint32_t used = dib_le(b, dib + 32, 4);
  // A count of zero means the full table, 16 or 256 colours.
  const std::size_t colours = used ? used : 1u << bits;
  for (std::size_t i = 0; i < colours; ++i) {
    std::size_t at = dib + 40 + 4 * i;
    // Entries are four bytes in the order blue, green, red, reserved, hence the reversed offsets.
    p.colours.push_back({static_cast<std::uint8_t>(dib_le(b, at + 2, 1)), static_cast<std::uint8_t>(dib_le(b, at + 1, 1)),
                         static_cast<std::uint8_t>(dib_le(b, at, 1))});
  }
  const std::size_t pixels = dib_le(b, 10, 4);
  // Rows are padded to a multiple of four bytes: 5 pixels of 4 bits are 20 bits and take 4 bytes,
  // and 33 pixels of 8 bits take 36.
  const std::size_t row_bytes = (static_cast<std::size_t>(p.width) * bits + 31) / 32 * 4;
  if (pixels + row_bytes * p.height > b.size()) throw std::runtime_error("bitmap pixels cut short: " + path);
  p.indexes.resize(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    // The file holds the bottom row first, so row 0 of the picture is read from the last stored
    // row.
    const std::uint8_t* row = b.data() + pixels + row_bytes * (p.height - 1 - y);
    // With 4 bits per pixel, the even column of each pair is in the high nibble.
    for (int x = 0; x < p.width; ++x)
      p.indexes[static_cast<std::size_t>(y) * p.width + x] =
          bits == 8 ? row[x] : static_cast<std::uint8_t>((x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
  }
  return p;
}

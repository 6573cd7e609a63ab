// Pieces of the 4-bit device-independent bitmaps (the Moon, the start-up
// sign, the icon): the VGA colour table and uncompressed row packing.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/formats/byte_writer.h"
#include "tools/formats/vga_palette.h"

// 16 RGBQUADs: blue, green, red, 0.
inline void write_vga_colour_table(ByteWriter& w) {
  for (const VgaColour& c : kVgaPalette) {
    w.u8(c.blue);
    w.u8(c.green);
    w.u8(c.red);
    w.u8(0);
  }
}

// Packs colour indexes (rows from the top, width x height) two to a byte,
// the left pixel in the high nibble, rows bottom first and each padded to a
// multiple of 4 bytes.
inline std::vector<std::uint8_t> pack_four_bit_rows(const std::vector<std::uint8_t>& pixels, int width, int height) {
  const int row_bytes = ((width + 1) / 2 + 3) / 4 * 4;
  std::vector<std::uint8_t> packed;
  packed.reserve(static_cast<std::size_t>(row_bytes) * height);
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    for (int x = 0; x < width; ++x) {
      std::uint8_t index = pixels[static_cast<std::size_t>(y) * width + x] & 0x0F;
      row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
    }
    packed.insert(packed.end(), row.begin(), row.end());
  }
  return packed;
}

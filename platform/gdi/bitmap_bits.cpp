/*
 * Converts between a surface's pixel values and the packed rows of a device-dependent bitmap. put
 * and take mirror each other, so a change of layout in one needs the same change in the other.
 */
#include "platform/gdi/bitmap_bits.h"

namespace lum::platform::gdi {

namespace {

// The 1-bit and 4-bit cases only OR bits in, so the row must start zeroed, as pack_ddb's buffer
// does. The leftmost pixel takes the highest bits: at 1 bit, x = 10 sets 0x20 in byte 1.
void put(std::uint8_t* row, int x, int bits, std::uint32_t v) {
  switch (bits) {
    case 1:
      if (v & 1) row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
      break;
    case 4: row[x / 2] |= std::uint8_t(x % 2 == 0 ? (v & 15) << 4 : v & 15); break;
    case 8: row[x] = std::uint8_t(v); break;
    default: {
      std::uint8_t* p = row + std::size_t(x) * 4;
      p[0] = std::uint8_t(v);
      p[1] = std::uint8_t(v >> 8);
      p[2] = std::uint8_t(v >> 16);
      p[3] = 0;
    }
  }
}

std::uint32_t take(const std::uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
    case 8: return row[x];
    default: {
      const std::uint8_t* p = row + std::size_t(x) * 4;
      return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> pack_ddb(const Surface& s) {
  const std::size_t row_bytes = ddb_row_bytes(s.width(), s.bits());
  std::vector<std::uint8_t> out(row_bytes * std::size_t(s.height()), 0);
  for (int y = 0; y < s.height(); ++y) {
    std::uint8_t* row = out.data() + std::size_t(y) * row_bytes;
    for (int x = 0; x < s.width(); ++x) put(row, x, s.bits(), s.get(x, y));
  }
  return out;
}

void unpack_ddb(Surface& s, std::span<const std::uint8_t> bytes) {
  const std::size_t row_bytes = ddb_row_bytes(s.width(), s.bits());
  for (int y = 0; y < s.height(); ++y) {
    // Only whole rows are read: with 4-byte rows and 10 bytes, rows 0 and 1 are set and later ones
    // keep their pixels.
    if ((std::size_t(y) + 1) * row_bytes > bytes.size()) break;
    const std::uint8_t* row = bytes.data() + std::size_t(y) * row_bytes;
    for (int x = 0; x < s.width(); ++x) s.set(x, y, take(row, x, s.bits()));
  }
}

}  // namespace lum::platform::gdi

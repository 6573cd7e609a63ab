// The device-dependent layout of a bitmap's pixels, as GetBitmapBits,
// SetBitmapBits, CreateBitmap and CreateIcon exchange them: rows from the
// top, each padded to a multiple of 16 bits; 1 bit per pixel with the
// leftmost pixel in the most significant bit, 4 bits with the leftmost in
// the high nibble, 8 bits a byte, 32 bits as blue, green, red, 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/surface.h"

namespace lum::platform::gdi {

constexpr std::size_t ddb_row_bytes(int width, int bits) {
  return ((std::size_t(width) * std::size_t(bits) + 15) / 16) * 2;
}

std::vector<std::uint8_t> pack_ddb(const Surface& surface);
// Fills the surface from packed bytes; a short buffer fills what it covers.
void unpack_ddb(Surface& surface, std::span<const std::uint8_t> bytes);

}  // namespace lum::platform::gdi

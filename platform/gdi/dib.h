// Device-independent bitmaps as the drawing calls receive them: the
// information header with its colour table, and the pixels, uncompressed
// (1, 4, 8, 24 or 32 bits) or run-length encoded (BI_RLE4, BI_RLE8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16.h"

namespace lum::platform::gdi {

struct DibHeader {
  int width = 0;
  int height = 0;          // always positive
  bool bottom_up = true;   // rows stored from the bottom (positive biHeight)
  int bits = 0;
  DWORD compression = BI_RGB;
  int colors = 0;          // entries of the colour table
  std::size_t header_size = 0;
  std::size_t image_size = 0;  // biSizeImage
  std::size_t row_bytes() const { return ((std::size_t(width) * std::size_t(bits) + 31) / 32) * 4; }
};

// Reads and checks the header: a 40-byte (or larger) information header,
// one plane, a supported depth and compression, sides below 32768 and at
// most 16,777,216 pixels.
std::optional<DibHeader> read_dib_header(const BITMAPINFO* info);

// The colour table's entries: RGBQUADs as 0x00RRGGBB, or with
// DIB_PAL_COLORS the 16-bit palette indexes.
std::vector<std::uint32_t> dib_color_table(const BITMAPINFO* info, const DibHeader& header, UINT color_use);

// A decoded picture, rows from the top. A pixel is the colour-table index
// (up to 8 bits) or 0x00RRGGBB (24 and 32 bits); `present` is 0 where the
// data gave no pixel (rows outside the scan lines given, pixels a run-length
// stream skipped), which the drawing leaves as it was.
struct DecodedDib {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> present;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool has(int x, int y) const { return present[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0; }
};

// Decodes scan lines first_scan .. first_scan + scan_count - 1 (counted from
// the bottom for a bottom-up picture, from the top otherwise) held in
// `bits`. `available` bounds what may be read; a run-length stream that
// ends early or runs off the picture stops there, keeping what it drew.
DecodedDib decode_dib(const DibHeader& header, const std::uint8_t* bits, std::size_t available, int first_scan,
                      int scan_count);

// The size of the pixel data that a header describes (for the
// uncompressed kinds) or declares (biSizeImage, for the encoded ones).
std::size_t dib_bits_size(const DibHeader& header, int scan_count);

}  // namespace lum::platform::gdi

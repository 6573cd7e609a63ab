// Run-length encoding of 4-bit pictures as the platform's BI_RLE4 bitmaps
// store them (Microsoft, "Bitmap Compression", Windows GDI documentation):
// rows bottom first; an encoded run is a count n (1 to 255) and a byte of two
// colour indexes, drawn alternately from the high nibble on; an absolute run
// is 0, n (3 to 255) and n indexes packed two to a byte, padded with zeros to
// an even number of bytes; 0, 0 ends a row and 0, 1 ends the bitmap (it
// stands in for the last row's end). This encoder never uses the delta
// escape (0, 2), so every pixel is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rle4 {

namespace detail {

// Length of the run from `at` that repeats the two-index pattern
// row[at], row[at + 1], at most 255 pixels.
inline std::size_t alternating_run(const std::uint8_t* row, std::size_t width, std::size_t at) {
  std::size_t n = 1;
  while (at + n < width && n < 255 && row[at + n] == row[at + (n % 2)]) ++n;
  return n;
}

inline void put_encoded(std::vector<std::uint8_t>& out, const std::uint8_t* pixels, std::size_t n) {
  std::uint8_t second = n > 1 ? pixels[1] & 0x0F : 0;
  out.push_back(static_cast<std::uint8_t>(n));
  out.push_back(static_cast<std::uint8_t>(((pixels[0] & 0x0F) << 4) | second));
}

// Pixels that no run took: three or more go as an absolute run, one or two
// as a short encoded run (absolute mode cannot hold fewer than three).
inline void put_literal(std::vector<std::uint8_t>& out, const std::uint8_t* pixels, std::size_t n) {
  if (n == 0) return;
  if (n < 3) {
    put_encoded(out, pixels, n);
    return;
  }
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(n));
  std::size_t bytes = (n + 1) / 2;
  for (std::size_t i = 0; i < bytes; ++i) {
    std::uint8_t high = pixels[2 * i] & 0x0F;
    std::uint8_t low = 2 * i + 1 < n ? pixels[2 * i + 1] & 0x0F : 0;
    out.push_back(static_cast<std::uint8_t>((high << 4) | low));
  }
  if (bytes % 2 != 0) out.push_back(0);
}

// A run shorter than this costs more as a run of its own than inside an
// absolute run (2 bytes against 1 byte per two pixels).
inline constexpr std::size_t kShortestRun = 4;

inline void encode_row(std::vector<std::uint8_t>& out, const std::uint8_t* row, std::size_t width) {
  std::size_t literal_start = 0;
  std::size_t x = 0;
  while (x < width) {
    std::size_t run = alternating_run(row, width, x);
    bool literal_full = x - literal_start == 255;
    if (run >= kShortestRun || literal_full) {
      put_literal(out, row + literal_start, x - literal_start);
      if (run >= kShortestRun) {
        put_encoded(out, row + x, run);
        x += run;
      }
      literal_start = x;
    } else {
      ++x;
    }
  }
  put_literal(out, row + literal_start, x - literal_start);
}

}  // namespace detail

// Encodes colour indexes 0 to 15 given rows from the top, width x height.
inline std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& pixels, std::size_t width, std::size_t height) {
  std::vector<std::uint8_t> out;
  for (std::size_t y = height; y-- > 0;) {
    detail::encode_row(out, pixels.data() + y * width, width);
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);
  }
  if (height == 0) {
    out.push_back(0);
    out.push_back(1);
  }
  return out;
}

}  // namespace rle4

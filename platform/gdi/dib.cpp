/*
 * Turns packed or run-length encoded bitmap data into one value per pixel, rows from the top.
 * read_dib_header comes first: the other functions take its DibHeader and do not repeat its checks
 * of depth, sides and compression. decode_dib sizes the result for the whole picture, then either
 * hands the stream to decode_rle, which writes through an RleWriter cursor, or unpacks each stored
 * row with read_pixel. Both paths flip bottom-up pictures and mark in `present` the pixels the
 * data supplied.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lum::platform::gdi {

namespace {

constexpr int kMaxDimension = 32767;
// Past this many pixels a picture is refused rather than held in memory.
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 24;

// Keeps the write cursor of a run-length stream. The cursor may stand outside the picture, where
// put writes nothing; it only moves right or onward in storage order, so put needs to check the
// upper bounds alone.
class RleWriter {
 public:
  RleWriter(DecodedDib& out, const DibHeader& header) : out_(out), header_(header) {}
  // Pixel at the cursor, then one step right; pixels past the row's end are
  // dropped, as the row has no room for them.
  void put(std::uint32_t value) {
    if (x_ < out_.width && row_ < out_.height) {
      // In a bottom-up picture 10 rows high, storage row 0 lands in output row 9.
      int y = header_.bottom_up ? out_.height - 1 - row_ : row_;
      std::size_t k = std::size_t(y) * std::size_t(out_.width) + std::size_t(x_);
      out_.pixels[k] = value;
      out_.present[k] = 1;
    }
    // The step is taken for dropped pixels too, so that a later delta counts from where the stream
    // believes it is.
    ++x_;
  }
  void end_of_line() {
    x_ = 0;
    ++row_;
  }
  // Pixels jumped over are never put, so their `present` stays 0 and the drawing leaves them as
  // they were.
  void delta(int dx, int dy) {
    x_ += dx;
    row_ += dy;
  }
  bool past_end() const { return row_ >= out_.height; }

 private:
  DecodedDib& out_;
  const DibHeader& header_;
  int x_ = 0;
  int row_ = 0;  // counted in storage order
};

// Reads the stream as byte pairs: a count above 0 repeats the value, a count of 0 makes the value
// an escape code. It stops at the end code, past the last row, or when the data runs short, and
// what was put so far stays in `out`.
void decode_rle(const DibHeader& header, const std::uint8_t* bits, std::size_t available, DecodedDib& out) {
  const bool four = header.compression == BI_RLE4;
  RleWriter writer(out, header);
  std::size_t i = 0;
  auto have = [&](std::size_t n) { return i + n <= available; };
  while (have(2) && !writer.past_end()) {
    const int count = bits[i];
    const int value = bits[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) {
        if (four) {
          // The two halves of the byte alternate, high half first: count 5 with value 0x12 puts 1,
          // 2, 1, 2, 1.
          writer.put(std::uint32_t(k % 2 == 0 ? value >> 4 : value & 15));
        } else {
          writer.put(std::uint32_t(value));
        }
      }
      continue;
    }
    if (value == 0) {
      writer.end_of_line();
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (!have(2)) return;
      writer.delta(bits[i], bits[i + 1]);
      i += 2;
    } else {
      // Escape values from 3 up give that many literal pixels, padded to an even number of bytes:
      // 5 pixels take 3 bytes in RLE4 and 5 in RLE8, padded to 4 and 6.
      const std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : std::size_t(value);
      const std::size_t padded = (bytes + 1) & ~std::size_t(1);
      // Only the pixel bytes are required, not the padding, so a final run without its pad byte is
      // still drawn. The min below then keeps i from passing `available`, on which the unsigned
      // subtraction there relies.
      if (!have(bytes)) return;
      for (int k = 0; k < value; ++k) {
        if (four) {
          std::uint8_t b = bits[i + std::size_t(k / 2)];
          writer.put(std::uint32_t(k % 2 == 0 ? b >> 4 : b & 15));
        } else {
          writer.put(bits[i + std::size_t(k)]);
        }
      }
      i += std::min(padded, available - i);
    }
  }
}

// The leftmost pixel sits in the highest bits of its byte: at 1 bit, x = 10 is bit 5 of row[1].
// Deeper pixels are stored blue, green, red; the default case is 32 bits, whose fourth byte is
// ignored.
std::uint32_t read_pixel(const std::uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15;
    case 8: return row[x];
    case 24: {
      const std::uint8_t* p = row + std::size_t(x) * 3;
      return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    default: {
      const std::uint8_t* p = row + std::size_t(x) * 4;
      return (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
  }
}

}  // namespace

std::optional<DibHeader> read_dib_header(const BITMAPINFO* info) {
  if (!info) return std::nullopt;
  // The copy reads a full BITMAPINFOHEADER before biSize is looked at, so `info` must point to at
  // least that many bytes.
  BITMAPINFOHEADER h;
  std::memcpy(&h, info, sizeof h);
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return std::nullopt;
  // The one height whose negation has no value: no picture is that tall.
  if (h.biHeight == std::numeric_limits<decltype(h.biHeight)>::min()) return std::nullopt;
  DibHeader d;
  d.width = h.biWidth;
  d.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  d.bottom_up = h.biHeight > 0;
  d.bits = h.biBitCount;
  d.compression = h.biCompression;
  d.header_size = h.biSize;
  d.image_size = h.biSizeImage;
  if (d.width <= 0 || d.height <= 0 || d.width > kMaxDimension || d.height > kMaxDimension) return std::nullopt;
  // The side limits alone would let through over a thousand million pixels. 4096 by 4096 just
  // passes here; decode_dib then needs five bytes for each pixel, about 80 MB.
  if (std::int64_t(d.width) * d.height > kMaxPixels) return std::nullopt;
  switch (d.bits) {
    case 1: case 4: case 8: case 24: case 32: break;
    default: return std::nullopt;
  }
  const bool rle_ok = (d.compression == BI_RLE4 && d.bits == 4) || (d.compression == BI_RLE8 && d.bits == 8);
  if (d.compression != BI_RGB && !rle_ok) return std::nullopt;
  if (d.compression != BI_RGB && !d.bottom_up) return std::nullopt;
  if (d.bits <= 8) {
    // A biClrUsed of 0 means a full table, and a larger count than the depth can index is cut: 300
    // at 4 bits becomes 16.
    const int full = 1 << d.bits;
    d.colors = h.biClrUsed == 0 ? full : int(std::min<DWORD>(h.biClrUsed, DWORD(full)));
  } else {
    d.colors = 0;
  }
  return d;
}

// Entries are found header_size bytes in, so longer headers are stepped over. There is no length
// to check against: the caller must supply header.colors entries, of 2 bytes with DIB_PAL_COLORS
// and 4 otherwise.
std::vector<std::uint32_t> dib_color_table(const BITMAPINFO* info, const DibHeader& header, UINT color_use) {
  const auto* base = reinterpret_cast<const std::uint8_t*>(info) + header.header_size;
  std::vector<std::uint32_t> table(std::size_t(header.colors));
  for (int i = 0; i < header.colors; ++i) {
    if (color_use == DIB_PAL_COLORS) {
      const std::uint8_t* p = base + std::size_t(i) * 2;
      table[std::size_t(i)] = std::uint32_t(p[0] | (p[1] << 8));
    } else {
      const std::uint8_t* p = base + std::size_t(i) * 4;
      table[std::size_t(i)] = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
  }
  return table;
}

// Encoded data has no fixed row size, so scan_count is ignored for it. Uncompressed rows are
// padded to 4 bytes: 10 pixels at 8 bits take 12, so three scan lines take 36.
std::size_t dib_bits_size(const DibHeader& header, int scan_count) {
  if (header.compression != BI_RGB) return header.image_size;
  return header.row_bytes() * std::size_t(std::max(scan_count, 0));
}

DecodedDib decode_dib(const DibHeader& header, const std::uint8_t* bits, std::size_t available, int first_scan,
                      int scan_count) {
  DecodedDib out;
  out.width = header.width;
  out.height = header.height;
  out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
  out.present.assign(out.pixels.size(), 0);
  if (!bits) return out;
  if (header.compression != BI_RGB) {
    decode_rle(header, bits, available, out);
    return out;
  }
  const std::size_t row_bytes = header.row_bytes();
  for (int k = 0; k < scan_count; ++k) {
    const int scan = first_scan + k;
    if (scan < 0 || scan >= header.height) continue;
    // A row is decoded only when all its bytes are there; the rows after it lie further on, so
    // none of them could fit either.
    if ((std::size_t(k) + 1) * row_bytes > available) break;
    const std::uint8_t* row = bits + std::size_t(k) * row_bytes;
    const int y = header.bottom_up ? header.height - 1 - scan : scan;
    std::uint32_t* dest = out.pixels.data() + std::size_t(y) * std::size_t(out.width);
    std::uint8_t* mark = out.present.data() + std::size_t(y) * std::size_t(out.width);
    for (int x = 0; x < header.width; ++x) dest[x] = read_pixel(row, x, header.bits);
    std::fill(mark, mark + out.width, std::uint8_t(1));
  }
  return out;
}

}  // namespace lum::platform::gdi

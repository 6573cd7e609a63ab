// The headers of a device-independent bitmap and of the bitmap file around
// it, as the pictures the resource makers write carry them.
#pragma once

#include <cstdint>

#include "tools/formats/byte_writer.h"

// The fields of a BITMAPINFOHEADER that our pictures vary; the rest are 0.
struct DibHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: rows stored bottom row first
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;  // 0 BI_RGB, 2 BI_RLE4
  std::uint32_t size_image = 0;
  std::uint32_t colours_used = 0;
};

inline void write_dib_header(ByteWriter& w, const DibHeader& h) {
  w.u32(40);
  w.i32(h.width);
  w.i32(h.height);
  w.u16(1);
  w.u16(h.bit_count);
  w.u32(h.compression);
  w.u32(h.size_image);
  w.i32(0);
  w.i32(0);
  w.u32(h.colours_used);
  w.u32(0);
}

// A bitmap file is the DIB (header, colour table, pixels) behind the 14-byte
// BITMAPFILEHEADER: "BM", file size, two reserved words, pixel offset.
inline ByteWriter bitmap_file(const ByteWriter& dib, std::uint32_t pixel_offset_in_dib) {
  ByteWriter file;
  file.u8('B');
  file.u8('M');
  file.u32(static_cast<std::uint32_t>(14 + dib.size()));
  file.u16(0);
  file.u16(0);
  file.u32(14 + pixel_offset_in_dib);
  file.append(dib.bytes());
  return file;
}

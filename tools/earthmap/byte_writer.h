// Little-endian byte output for the platform's file formats (bitmap and
// icon files), which store every multi-byte field low byte first.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

class ByteWriter {
 public:
  void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void u16(std::uint32_t v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void append(const std::vector<std::uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  void save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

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

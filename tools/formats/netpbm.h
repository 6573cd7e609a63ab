// Reading and writing the two plain raster formats that pass pictures
// between ImageMagick and our resource makers: P6 (8-bit RGB) and P5 (8-bit
// grey). The makers read their sources in these formats and write their
// PNG renderings through them, so no image library is linked.
#pragma once

#include <cctype>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace netpbm {

// A picture of width x height samples per channel, rows from the top.
struct Raster {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 (grey) or 3 (red, green, blue)
  std::vector<std::uint8_t> samples;

  std::uint8_t at(int x, int y, int channel = 0) const {
    return samples[(static_cast<std::size_t>(y) * width + x) * channels + channel];
  }
};

namespace detail {
inline int read_header_number(std::istream& in) {
  int c = in.get();
  while (c == '#' || std::isspace(c)) {
    if (c == '#') {
      while (c != '\n' && c != EOF) c = in.get();
    }
    c = in.get();
  }
  if (c < '0' || c > '9') throw std::runtime_error("netpbm: malformed header");
  int value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + (c - '0');
    if (value > 1 << 20) throw std::runtime_error("netpbm: header number too large");
    c = in.get();
  }
  return value;  // the one whitespace byte after the number is consumed
}
}  // namespace detail

// Reads a binary P5 or P6 file with a maximum sample value of 255.
inline Raster read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("netpbm: cannot open " + path);
  char magic[2] = {};
  in.read(magic, 2);
  if (magic[0] != 'P' || (magic[1] != '5' && magic[1] != '6'))
    throw std::runtime_error("netpbm: not a binary P5/P6 file: " + path);
  Raster r;
  r.channels = magic[1] == '6' ? 3 : 1;
  r.width = detail::read_header_number(in);
  r.height = detail::read_header_number(in);
  if (detail::read_header_number(in) != 255)
    throw std::runtime_error("netpbm: only 8-bit samples are read: " + path);
  r.samples.resize(static_cast<std::size_t>(r.width) * r.height * r.channels);
  in.read(reinterpret_cast<char*>(r.samples.data()), static_cast<std::streamsize>(r.samples.size()));
  if (in.gcount() != static_cast<std::streamsize>(r.samples.size()))
    throw std::runtime_error("netpbm: truncated pixels in " + path);
  return r;
}

inline void write(const std::string& path, const Raster& r) {
  std::ofstream out(path, std::ios::binary);
  out << (r.channels == 3 ? "P6\n" : "P5\n") << r.width << ' ' << r.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(r.samples.data()), static_cast<std::streamsize>(r.samples.size()));
  if (!out) throw std::runtime_error("netpbm: cannot write " + path);
}

}  // namespace netpbm

// A PNG picture as the tools' tests read it: its header's kind and every
// pixel decoded to RGB.
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lum::test {

struct PngPicture {
  int width = 0, height = 0;
  int bit_depth = 0;
  int colour_type = -1;  // 2 RGB, 3 indexed
  std::vector<std::uint8_t> rgb;  // three bytes a pixel
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
    return std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

inline std::optional<PngPicture> read_png(const std::string& path) {
  // The IHDR chunk comes first: its bit depth and colour type follow the
  // eight bytes of signature, eight of chunk length and type, and eight of
  // width and height.
  unsigned char head[26] = {};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(head), sizeof head);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  PngPicture out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bit_depth = head[24];
  out.colour_type = head[25];
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) return std::nullopt;
  return out;
}

}  // namespace lum::test

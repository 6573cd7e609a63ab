#include "platform/headless/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/display_surface.h"

namespace lum::platform::headless {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; everything with a destructor is made
// before setjmp and outlives it.
bool encode(std::FILE* file, int width, int height, std::span<const std::uint32_t> rgb,
            std::vector<std::uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* source = rgb.data() + std::size_t(y) * std::size_t(width);
    for (int x = 0; x < width; ++x) {
      row[std::size_t(x) * 3] = std::uint8_t(source[x] >> 16);
      row[std::size_t(x) * 3 + 1] = std::uint8_t(source[x] >> 8);
      row[std::size_t(x) * 3 + 2] = std::uint8_t(source[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height)) return false;
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  std::vector<std::uint8_t> row(std::size_t(width) * 3);
  bool ok = false;
  {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return false;
    ok = encode(file.get(), width, height, rgb, row);
    ok = std::fflush(file.get()) == 0 && ok;
  }
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

bool write_screen_png(const std::string& path) {
  const std::vector<std::uint32_t> rgb = gdi::screen_rgb();
  return write_png(path, gdi::screen_width(), gdi::screen_height(), rgb);
}

}  // namespace lum::platform::headless

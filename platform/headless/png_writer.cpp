#include "platform/headless/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/kernel/files/file_replace.h"

namespace lum::platform::headless {

namespace {

using platform::LinkAtTarget;
using platform::ReplaceResult;
using platform::replace_file;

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

bool write_png(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb,
               std::string* reason) {
  if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height)) {
    if (reason != nullptr) *reason = "no picture to write";
    return false;
  }
  std::vector<std::uint8_t> row(std::size_t(width) * 3);
  const auto write = [&](int fd) {
    const int own = ::dup(fd);
    if (own < 0) return false;
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(own, "wb"));
    if (!file) {
      ::close(own);
      return false;
    }
    const bool encoded = encode(file.get(), width, height, rgb, row);
    return std::fflush(file.get()) == 0 && encoded;
  };
  const ReplaceResult result =
      replace_file(path, write, {LinkAtTarget::kReplace, platform::Leftovers::kOncePerFolder, 0666});
  if (!result && reason != nullptr) *reason = result.reason();
  return static_cast<bool>(result);
}

bool write_screen_png(const std::string& path, std::string* reason) {
  const std::vector<std::uint32_t> rgb = gdi::screen_rgb();
  return write_png(path, gdi::screen_width(), gdi::screen_height(), rgb, reason);
}

}  // namespace lum::platform::headless

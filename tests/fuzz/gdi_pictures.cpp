// Bitmap and font bytes from outside: a packed DIB (header, colour table,
// pixels, possibly run-length encoded) turned into a bitmap and drawn, and
// the same bytes read as a raster font. Neither may read past the bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/display_surface.h"
#include "platform/gdi/fonts.h"
#include "win16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool screen = [] {
    lum::platform::gdi::create_screen(64, 64, lum::platform::gdi::ScreenDepth::Palette);
    return true;
  }();
  (void)screen;
  // A copy of exactly the input's size, so that any read past it is caught.
  std::vector<std::byte> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = std::byte(data[i]);
  HBITMAP bitmap = lum::platform::gdi::bitmap_from_packed_dib(bytes);
  if (bitmap) DeleteObject(bitmap);
  (void)lum::platform::gdi::FontFace::parse(std::span(data, size));
  return 0;
}

// Encoding pictures as PNG into a stream the caller has opened; where the
// stream goes (a file made safely, a buffer, a pipe) is the caller's
// business (see png_writer.h).
//
// An indexed screen (1, 4 or 8 bits) becomes an indexed PNG of the same
// depth, straight from its own pixels, with the colours its values show now
// as the palette; a 32-bit screen becomes 8-bit RGB. Either way the picture
// decodes to exactly the colours of gdi::screen_rgb.
//
// The screen's pictures are mostly black with a few hundred colours: rows
// without filters at zlib's fastest level give files smaller than adaptive
// filters at the default level, in a tenth of the time (bench/png.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/gdi/surface.h"

namespace lum::platform::headless {

// False when libpng fails or the stream refuses the bytes.
bool encode_screen_png(std::FILE* out, const gdi::Surface& screen);

// A picture of the screen larger than it: each of the screen's pixels a
// square of `scale` by `scale` pixels from the top left corner, what the
// screen does not reach black, as a desktop display shows a screen whose
// size is no multiple of its scale.
struct ScaledPicture {
  int width = 0;
  int height = 0;
  int scale = 1;
};

// The screen scaled, a row at a time, so that no copy of the whole picture
// is made: indexed as encode_screen_png makes it when the screen is indexed
// and one of its colours is black (the margins take that value), else RGB.
// False also when a size or the scale is not positive.
bool encode_scaled_screen_png(std::FILE* out, const gdi::Surface& screen, const ScaledPicture& picture);

// Width by height 0x00RRGGBB pixels, rows from the top, as 8-bit RGB.
// False also when `rgb` holds fewer pixels than that or a size is not
// positive.
bool encode_rgb_png(std::FILE* out, int width, int height, std::span<const std::uint32_t> rgb);

}  // namespace lum::platform::headless

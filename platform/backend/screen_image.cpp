#include "platform/backend/screen_image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lum::platform {

namespace {

// One logical row into physical pixels, each pixel's colour repeated
// `scale` times; `colour` turns a device value into 0x00RRGGBB. Unscaled
// rows, the common case, get a loop of their own that the compiler can
// unroll and vectorise.
template <class Pixel, class Colour>
void scale_row(const Pixel* src, std::size_t width, int scale, std::uint32_t* out, Colour colour) {
  if (scale == 1) {
    std::size_t x = 0;
    if constexpr (sizeof(Pixel) == 1 && std::endian::native == std::endian::little) {
      // Eight indices read at once (the lowest byte the leftmost): the
      // minute's whole screen goes through here, and a table cannot be
      // looked up in vectors.
      for (; x + 8 <= width; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, src + x, sizeof eight);
        for (int k = 0; k < 8; ++k) out[x + std::size_t(k)] = colour(std::uint32_t((eight >> (8 * k)) & 0xFF));
      }
    }
    for (; x < width; ++x) out[x] = colour(std::uint32_t(src[x]));
    return;
  }
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint32_t c = colour(std::uint32_t(src[x]));
    for (int k = 0; k < scale; ++k) *out++ = c;
  }
}

}  // namespace

RECT clip_to_screen(const ScreenImage& screen, RECT area) {
  const RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, screen.width),
               std::min<LONG>(area.bottom, screen.height)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{0, 0, 0, 0};
  return r;
}

void copy_scaled(const ScreenImage& screen, RECT r, int scale, std::uint32_t* target, int pitch) {
  if (r.left >= r.right || r.top >= r.bottom || scale < 1) return;
  const std::size_t width = std::size_t(r.right - r.left);
  const std::span<const std::uint32_t> lookup = screen.colours;
  for (LONG y = r.top; y < r.bottom; ++y) {
    std::uint32_t* first = target + std::size_t(y - r.top) * std::size_t(scale) * std::size_t(pitch);
    if (screen.is_wide() || lookup.empty()) {
      const auto as_is = [](std::uint32_t v) { return v & 0xFFFFFFu; };
      if (screen.is_wide())
        scale_row(screen.row32(int(y)) + r.left, width, scale, first, as_is);
      else
        scale_row(screen.row8(int(y)) + r.left, width, scale, first, as_is);
    } else {
      // Every value of an indexed surface is within its mask, so a full
      // table needs no test per pixel; a shorter one is read masked.
      const std::uint32_t* table = lookup.data();
      if (lookup.size() > screen.mask()) {
        scale_row(screen.row8(int(y)) + r.left, width, scale, first, [table](std::uint32_t v) { return table[v]; });
      } else {
        const std::size_t last = lookup.size() - 1;
        scale_row(screen.row8(int(y)) + r.left, width, scale, first,
                  [table, last](std::uint32_t v) { return table[v & last]; });
      }
    }
    // The other physical rows of this logical row are copies of the first.
    for (int k = 1; k < scale; ++k)
      std::copy_n(first, width * std::size_t(scale), first + std::size_t(k) * std::size_t(pitch));
  }
}

RECT blit_scaled(const ScreenImage& screen, RECT area, int scale, std::uint32_t* target, int pitch) {
  const RECT r = clip_to_screen(screen, area);
  if (r.left >= r.right || scale < 1) return RECT{0, 0, 0, 0};
  copy_scaled(screen, r, scale,
              target + std::size_t(r.top) * std::size_t(scale) * std::size_t(pitch) +
                  std::size_t(r.left) * std::size_t(scale),
              pitch);
  return r;
}

}  // namespace lum::platform

// The screen as the layer above the seam hands it to a backend to show: a
// view of its pixels and, for indexed screens, the colour each device value
// shows now; and copying it out to a desktop's pixels, each logical pixel
// drawn as a square of scale by scale physical pixels (nearest neighbour:
// text stays sharp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "win16.h"

namespace lum::platform {

struct ScreenImage {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 8;  // 1, 4 or 8: a colour index a byte; 32: 0x00RRGGBB
  const std::uint8_t* indexed = nullptr;  // indexed screens: `width` bytes a row, top row first
  const std::uint32_t* wide = nullptr;    // 32-bit screens: `width` pixels a row, top row first
  // Indexed screens: 0x00RRGGBB of each device value, indexed by value.
  std::span<const std::uint32_t> colours;

  bool is_wide() const { return bits_per_pixel == 32; }
  bool empty() const { return width <= 0 || height <= 0; }
  // All bits of a device value set.
  std::uint32_t mask() const { return is_wide() ? 0xFFFFFFu : (1u << bits_per_pixel) - 1u; }
  const std::uint8_t* row8(int y) const { return indexed + std::size_t(y) * std::size_t(width); }
  const std::uint32_t* row32(int y) const { return wide + std::size_t(y) * std::size_t(width); }
};

// Writes the part of `area` (logical pixels) that lies on `screen` into
// `target`, whose row y starts at target + y * pitch (in pixels) and which
// holds at least screen width * scale by screen height * scale pixels.
// Returns the part written, in logical pixels (empty when none).
RECT blit_scaled(const ScreenImage& screen, RECT area, int scale, std::uint32_t* target, int pitch);

// The part of `area` that lies on `screen` (empty when none).
RECT clip_to_screen(const ScreenImage& screen, RECT area);

// Writes `area`, which must lie on `screen`, into `target` with its top
// left corner at target[0]: logical row y of the area starts at physical
// row (y - area.top) * scale, each physical row `pitch` pixels long. For
// copying out through a buffer smaller than the screen.
void copy_scaled(const ScreenImage& screen, RECT area, int scale, std::uint32_t* target, int pitch);

}  // namespace lum::platform

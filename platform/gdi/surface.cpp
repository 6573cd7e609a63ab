/*
 * Holds a surface's pixels and translates between device values and colours. The depth fixed at
 * construction picks which of the two vectors is filled, the mask that set() applies, and the
 * branch that color_of and value_of take.
 */
#include "platform/gdi/surface.h"

#include "platform/gdi/system_palette.h"

namespace lum::platform::gdi {

bool is_supported_depth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 32; }

// Four bits give mask 15. Depth 32 is set apart because shifting 1u by 32 is undefined.
Surface::Surface(int width, int height, int bits)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      bits_(bits),
      mask_(bits == 32 ? 0xFFFFFFu : (1u << bits) - 1u) {
  const std::size_t count = std::size_t(width_) * std::size_t(height_);
  if (is_wide())
    wide_.assign(count, 0u);
  else
    narrow_.assign(count, 0u);
}

Rgb Surface::color_of(std::uint32_t value) const {
  switch (bits_) {
    case 1: return value & 1 ? kWhite : kBlack;
    case 4: return kSixteenColors[value & 15];
    case 8: return system_palette().color(int(value & 255));
    default: return value & 0xFFFFFF;
  }
}

std::uint32_t Surface::value_of(Rgb color) const {
  switch (bits_) {
    case 1: return is_light(color) ? 1 : 0;
    case 4: return std::uint32_t(nearest_index(kSixteenColors, color));
    case 8: return std::uint32_t(static_slot(nearest_index(kStaticColors, color)));
    default: return color & 0xFFFFFF;
  }
}

}  // namespace lum::platform::gdi

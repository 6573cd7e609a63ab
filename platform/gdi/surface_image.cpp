/*
 * Turns a surface into what a backend reads: a colour table for indexed pixels, and a view that
 * points at the surface's own rows.
 */
#include "platform/gdi/surface_image.h"

namespace lum::platform::gdi {

std::vector<std::uint32_t> colour_lookup(const Surface& surface) {
  std::vector<std::uint32_t> lookup;
  colour_lookup(surface, lookup);
  return lookup;
}

void colour_lookup(const Surface& surface, std::vector<std::uint32_t>& lookup) {
  if (surface.bits() == 32) {
    lookup.clear();
    return;
  }
  // One entry for each value up to the mask: a mask of 255 gives 256 entries, so a stored pixel
  // can index without a range check.
  lookup.resize(std::size_t(surface.mask()) + 1);
  for (std::size_t v = 0; v < lookup.size(); ++v) lookup[v] = surface.color_of(std::uint32_t(v));
}

ScreenImage image_of(const Surface& surface, const std::vector<std::uint32_t>& colours) {
  ScreenImage image;
  image.width = surface.width();
  image.height = surface.height();
  image.bits_per_pixel = surface.bits();
  if (surface.is_wide()) {
    image.wide = surface.row32(0);
  } else {
    image.indexed = surface.row8(0);
    image.colours = colours;
  }
  return image;
}

}  // namespace lum::platform::gdi

// Icon groups and the icon images they list, and bitmaps, as GDI needs them.
//
// An RT_GROUP_ICON resource is a directory: a 6-byte header (reserved,
// type 1, count) and a 14-byte entry per image (width, height, colour count,
// reserved, planes, bits per pixel, size in bytes, the number of the RT_ICON
// resource that holds the image). Each RT_ICON image is a packed DIB whose
// height counts the colour (XOR) rows and the mask (AND) rows together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16.h"

namespace lum::platform {

struct IconGroupEntry {
  int width = 0;   // pixels; a stored 0 means 256
  int height = 0;
  int color_count = 0;
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t bytes_in_resource = 0;
  std::uint16_t icon_id = 0;  // the RT_ICON resource number
};

// The entries of a group directory; none when it is malformed.
std::optional<std::vector<IconGroupEntry>> decode_icon_group(std::span<const std::byte> bytes);

struct IconImage {
  IconGroupEntry entry;
  std::span<const std::byte> dib;  // BITMAPINFOHEADER, colours, XOR rows, AND rows
};

// Every image of icon group `name` in the module, in directory order, those
// whose RT_ICON resource is missing left out; empty when the group is
// missing or malformed.
std::vector<IconImage> icon_group_images(HINSTANCE instance, LPCSTR name);

// The image of the group closest to `width` by `height` with the most
// colours up to `max_bits` per pixel: an exact size first, then the nearest
// larger, then the nearest smaller. None when the group has no image.
std::optional<IconImage> choose_icon_image(HINSTANCE instance, LPCSTR name, int width, int height,
                                           int max_bits);

// A bitmap resource: the packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER,
// colour table, pixels) without the file header, as the resource compiler
// stores it. None when missing.
std::optional<std::span<const std::byte>> bitmap_resource(HINSTANCE instance, LPCSTR name);

}  // namespace lum::platform

/*
 * Reads icon directories and picks the image that suits a wanted size and colour depth. A group is
 * found by name and decoded into entries, and each entry's icon number leads to a second lookup in
 * the same module for the image itself. The images are views of bytes the module holds, not
 * copies, so they must not be used after that module's resources are registered again.
 */
#include "platform/kernel/resources/icons.h"

#include <cstdlib>

#include "platform/kernel/resources/byte_reader.h"
#include "platform/kernel/resources/modules.h"

namespace lum::platform {
namespace {

constexpr std::uint16_t kIconType = 1;

// Orders two candidates: the better fit of size, then more colours.
bool better(const IconGroupEntry& a, const IconGroupEntry& b, int width, int height) {
  // The lowest rank wins. For 32 by 32 wanted, 48 by 48 ranks 33 and 16 by 16 ranks 1000032; 64 by
  // 16 ranks 1000048, since one short side is enough to count as smaller.
  auto size_rank = [&](const IconGroupEntry& e) {
    const long dw = e.width - width;
    const long dh = e.height - height;
    if (dw == 0 && dh == 0) return 0L;
    if (dw >= 0 && dh >= 0) return 1 + dw + dh;         // larger: scaled down cleanly
    return 1000000L + std::labs(dw) + std::labs(dh);    // smaller: scaled up
  };
  const long ra = size_rank(a);
  const long rb = size_rank(b);
  if (ra != rb) return ra < rb;
  // Strictly more, so of two entries alike in size and depth the one met first stays chosen.
  return a.bit_count > b.bit_count;
}

}  // namespace

std::optional<std::vector<IconGroupEntry>> decode_icon_group(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  reader.skip(2);  // reserved
  const std::uint16_t type = reader.u16();
  const std::uint16_t count = reader.u16();
  // The count is held against the bytes left before the vector is sized by it: 28 bytes after the
  // header allow 2 entries.
  if (!reader.ok() || type != kIconType || count > reader.remaining() / 14) return std::nullopt;
  std::vector<IconGroupEntry> entries(count);
  for (IconGroupEntry& e : entries) {
    const std::uint8_t w = reader.u8();
    const std::uint8_t h = reader.u8();
    e.width = w == 0 ? 256 : w;
    e.height = h == 0 ? 256 : h;
    e.color_count = reader.u8();
    reader.skip(1);
    e.planes = reader.u16();
    e.bit_count = reader.u16();
    e.bytes_in_resource = reader.u32();
    e.icon_id = reader.u16();
  }
  if (!reader.ok()) return std::nullopt;
  return entries;
}

std::vector<IconImage> icon_group_images(HINSTANCE instance, LPCSTR name) {
  std::vector<IconImage> images;
  const std::optional<std::span<const std::byte>> group = resource_bytes(instance, name, RT_GROUP_ICON);
  if (!group) return images;
  const std::optional<std::vector<IconGroupEntry>> entries = decode_icon_group(*group);
  if (!entries) return images;
  for (const IconGroupEntry& e : *entries) {
    const std::optional<std::span<const std::byte>> dib =
        resource_bytes(instance, MAKEINTRESOURCE(e.icon_id), RT_ICON);
    // An entry without its image is dropped, so positions in the result may differ from those in
    // the directory.
    if (dib) images.push_back(IconImage{e, *dib});
  }
  return images;
}

std::optional<IconImage> choose_icon_image(HINSTANCE instance, LPCSTR name, int width, int height,
                                           int max_bits) {
  std::optional<IconImage> best;
  for (const IconImage& image : icon_group_images(instance, name)) {
    // A max_bits of 0 or less sets no limit.
    if (image.entry.bit_count > max_bits && max_bits > 0) continue;
    if (!best || better(image.entry, best->entry, width, height)) best = image;
  }
  if (!best) {
    // Nothing within the colour limit: the fewest colours will have to do.
    for (const IconImage& image : icon_group_images(instance, name)) {
      // Size plays no part here; among equal depths the first in the directory stays.
      if (!best || image.entry.bit_count < best->entry.bit_count) best = image;
    }
  }
  return best;
}

std::optional<std::span<const std::byte>> bitmap_resource(HINSTANCE instance, LPCSTR name) {
  return resource_bytes(instance, name, RT_BITMAP);
}

}  // namespace lum::platform

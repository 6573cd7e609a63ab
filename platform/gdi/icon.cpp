// Icons: an AND mask and an XOR picture. Drawing one clears the screen
// where the mask is 0 and keeps it where the mask is 1, then XORs the
// picture in: where the mask is 0 the picture shows, where it is 1 a black
// picture pixel leaves the screen as it was.
//
// Icons that LoadIcon finds in a module are shared for the run, as the
// platform shares them: the same name gives the same handle, and they are
// not counted among the live icons a program must destroy.
#include <cstring>
#include <map>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/bitmap_bits.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/memory/handle_table.h"
#include "platform/kernel/resources/byte_reader.h"
#include "platform/kernel/resources/modules.h"

namespace lum::platform::gdi {

namespace {

struct IconObject {
  Surface mask;     // 1 bit
  Surface picture;  // any depth
  bool shared = false;
};

struct IconTable {
  HandleTable<HICON, IconObject> icons{0x3000001, 4};
  std::map<std::pair<std::uintptr_t, std::string>, HICON> loaded;
};

IconTable& icons() {
  static IconTable t;
  return t;
}

HICON add_icon(IconObject icon) { return icons().icons.add(std::move(icon)); }

IconObject* find_icon(HICON icon) { return icons().icons.find(icon); }

LPCSTR int_resource(int id) { return reinterpret_cast<LPCSTR>(std::uintptr_t(id)); }

// The entry of an icon directory (RT_GROUP_ICON) that suits the screen
// best: 32 by 32 if there is one, then the most colours the screen shows.
std::optional<int> choose_icon_image(std::span<const std::byte> group) {
  ByteReader r(group);
  r.u16();  // reserved
  if (r.u16() != 1) return std::nullopt;
  const int count = r.u16();
  std::optional<int> best;
  int best_score = -1;
  for (int i = 0; i < count && r.ok(); ++i) {
    const int width = r.u8();
    const int height = r.u8();
    r.u8();  // colour count
    r.u8();
    r.u16();  // planes
    const int bits = r.u16();
    r.u32();  // size
    const int id = r.u16();
    if (!r.ok()) break;
    const int size_score = (width == 32 && height == 32) ? 1000 : 0;
    const int depth_score = bits <= std::max(screen().bits(), 8) ? bits : 0;
    if (size_score + depth_score > best_score) {
      best_score = size_score + depth_score;
      best = id;
    }
  }
  return best;
}

// An icon image (RT_ICON): a DIB of twice the icon's height, the XOR
// picture first and then the 1-bit AND mask, both bottom-up.
std::optional<IconObject> icon_from_image(std::span<const std::byte> image) {
  if (image.size() < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  std::vector<std::byte> copy(image.begin(), image.end());
  BITMAPINFOHEADER h;
  std::memcpy(&h, copy.data(), sizeof h);
  if (h.biHeight <= 0 || h.biHeight % 2 != 0) return std::nullopt;
  h.biHeight /= 2;
  h.biSizeImage = 0;
  std::memcpy(copy.data(), &h, sizeof h);
  auto header = read_dib_header(reinterpret_cast<const BITMAPINFO*>(copy.data()));
  if (!header || header->compression != BI_RGB) return std::nullopt;
  const std::size_t picture_offset = header->header_size + std::size_t(header->colors) * 4;
  const std::size_t mask_offset = picture_offset + header->row_bytes() * std::size_t(header->height);
  const std::size_t mask_row = ((std::size_t(header->width) + 31) / 32) * 4;
  if (mask_offset + mask_row * std::size_t(header->height) > copy.size()) return std::nullopt;
  HBITMAP picture = bitmap_from_packed_dib(copy);
  if (!picture) return std::nullopt;
  IconObject icon;
  icon.picture = find_object<BitmapObject>(picture)->surface;
  DeleteObject(picture);
  icon.mask = Surface(header->width, header->height, 1);
  const auto* mask = reinterpret_cast<const std::uint8_t*>(copy.data()) + mask_offset;
  for (int y = 0; y < header->height; ++y) {
    const std::uint8_t* row = mask + std::size_t(header->height - 1 - y) * mask_row;
    for (int x = 0; x < header->width; ++x) icon.mask.set(x, y, (row[x / 8] >> (7 - x % 8)) & 1);
  }
  return icon;
}

std::string name_key(LPCSTR name) {
  if ((reinterpret_cast<std::uintptr_t>(name) >> 16) == 0) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string key(name);
  for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

int live_icon_count() {
  int count = 0;
  for (const auto& [key, icon] : icons().icons) {
    if (!icon.shared) ++count;
  }
  return count;
}

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bits_per_pixel, const BYTE* and_bits,
                 const BYTE* xor_bits) {
  const int bits = int(planes) * int(bits_per_pixel);
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !is_supported_depth(bits) || !and_bits ||
      !xor_bits) {
    return nullptr;
  }
  IconObject icon;
  icon.mask = Surface(width, height, 1);
  icon.picture = Surface(width, height, bits);
  unpack_ddb(icon.mask, std::span(and_bits, ddb_row_bytes(width, 1) * std::size_t(height)));
  unpack_ddb(icon.picture, std::span(xor_bits, ddb_row_bytes(width, bits) * std::size_t(height)));
  return add_icon(std::move(icon));
}

BOOL DestroyIcon(HICON handle) {
  IconObject* icon = find_icon(handle);
  if (!icon) return FALSE;
  if (icon->shared) return TRUE;
  icons().icons.remove(handle);
  return TRUE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon_handle) {
  DcState* dc = find_dc(handle);
  IconObject* icon = find_icon(icon_handle);
  if (!dc || !icon) return FALSE;
  Surface& d = dc_surface(*dc);
  const Surface& picture = icon->picture;
  // The picture in the destination's values: the same values on a surface
  // of its kind, the nearest colours otherwise.
  std::vector<std::uint32_t> lookup;
  if (picture.bits() != d.bits() && picture.bits() != 32) {
    lookup.resize(std::size_t(picture.mask()) + 1);
    for (std::size_t v = 0; v < lookup.size(); ++v) lookup[v] = d.value_of(picture.color_of(std::uint32_t(v)));
  }
  auto convert = [&](std::uint32_t v) {
    if (picture.bits() == d.bits()) return v;
    if (!lookup.empty()) return lookup[v];
    return d.value_of(v);
  };
  const RECT target{x + dc->origin.x, y + dc->origin.y, x + dc->origin.x + picture.width(),
                    y + dc->origin.y + picture.height()};
  for (const RECT& clip : dc_clip(*dc)) {
    RECT r = intersect(target, clip);
    if (rect_empty(r)) continue;
    d.for_rows([&](auto rows) {
      using Pixel = std::remove_pointer_t<decltype(rows(0))>;
      for (int dy = r.top; dy < r.bottom; ++dy) {
        Pixel* row = rows(dy);
        for (int dx = r.left; dx < r.right; ++dx) {
          const int ix = dx - target.left;
          const int iy = dy - target.top;
          const std::uint32_t keep = icon->mask.get(ix, iy) ? d.mask() : 0;
          row[dx] = Pixel(((row[dx] & keep) ^ convert(picture.get(ix, iy))) & d.mask());
        }
      }
    });
    note_drawn(d, r);
  }
  return TRUE;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!instance) instance = lum::platform::system_instance();
  auto key = std::make_pair(reinterpret_cast<std::uintptr_t>(instance), name_key(name));
  if (auto it = icons().loaded.find(key); it != icons().loaded.end()) return it->second;
  auto group = lum::platform::resource_bytes(instance, name, int_resource(14));  // RT_GROUP_ICON
  if (!group) return nullptr;
  auto id = choose_icon_image(*group);
  if (!id) return nullptr;
  auto image = lum::platform::resource_bytes(instance, int_resource(*id), int_resource(3));  // RT_ICON
  if (!image) return nullptr;
  auto icon = icon_from_image(*image);
  if (!icon) return nullptr;
  icon->shared = true;
  HICON handle = add_icon(std::move(*icon));
  icons().loaded.emplace(key, handle);
  return handle;
}

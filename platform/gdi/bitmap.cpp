/*
 * Creates bitmap objects and moves pixel bytes into and out of them. The creating functions all
 * end in create_bitmap_object, which enforces the limits on size and depth. LoadBitmap finds a
 * resource and hands it to bitmap_from_packed_dib, which draws it into a new bitmap of the
 * screen's depth; the functions taking raw bits go through pack_ddb and unpack_ddb instead.
 * Failure is reported as a null handle or a count of 0.
 */
#include "platform/gdi/bitmap.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/bitmap_bits.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/dib_draw.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/resources/modules.h"

namespace lum::platform::gdi {

HBITMAP create_bitmap_object(int width, int height, int bits) {
  // An empty or negative size is not an error: 0 by 50 at 8 bits becomes a 1 by 1 bitmap of 1 bit.
  if (width <= 0 || height <= 0) {
    width = 1;
    height = 1;
    bits = 1;
  }
  // The limits of a DIB: no bitmap is larger than a picture can be.
  if (!is_supported_depth(bits) || width > 32767 || height > 32767) return nullptr;
  // Caps the area at 16,777,216 pixels: 4096 by 4096 passes, 4097 by 4096 does not.
  if (std::int64_t(width) * height > (std::int64_t(1) << 24)) return nullptr;
  return static_cast<HBITMAP>(add_object(BitmapObject{Surface(width, height, bits)}));
}

HBITMAP bitmap_from_packed_dib(std::span<const std::byte> dib) {
  if (dib.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  auto header = read_dib_header(info);
  if (!header) return nullptr;
  // Colour table entries take 4 bytes each, so a 40-byte header with 16 colours puts the pixels at
  // byte 104.
  const std::size_t offset = header->header_size + std::size_t(header->colors) * 4;
  if (offset > dib.size()) return nullptr;
  HBITMAP bitmap = create_bitmap_object(header->width, header->height, screen().bits());
  if (!bitmap) return nullptr;
  // A temporary memory DC supplies the drawing state that the colour matcher and draw_decoded work
  // on.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The pixel data is bounded by the resource, not by what the header says.
  const auto* bits = reinterpret_cast<const std::uint8_t*>(dib.data()) + offset;
  const DecodedDib decoded = decode_dib(*header, bits, dib.size() - offset, 0, header->height);
  DcState& state = *find_dc(dc);
  DibColorMatcher match(state, *header, dib_color_table(info, *header, DIB_RGB_COLORS), DIB_RGB_COLORS);
  draw_decoded(state, RECT{0, 0, header->width, header->height}, decoded, 0, 0, header->width, header->height,
               match, SRCCOPY);
  // Deselects the new bitmap before the DC goes, so the caller can select it into a DC of its own.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  DcState* dc = find_dc(handle);
  if (!dc) return nullptr;
  return create_bitmap_object(width, height, dc_surface(*dc).bits());
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  HBITMAP bitmap = create_bitmap_object(width, height, int(planes * bits_per_pixel));
  if (bitmap && bits) {
    Surface& s = find_object<BitmapObject>(bitmap)->surface;
    // The pointer carries no length, so the caller's buffer must hold this many bytes. The size
    // comes from the surface, as an empty request has become 1 by 1.
    const std::size_t size = ddb_row_bytes(s.width(), s.bits()) * std::size_t(s.height());
    unpack_ddb(s, std::span(static_cast<const std::uint8_t*>(bits), size));
  }
  return bitmap;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
  const BitmapObject* b = find_object<BitmapObject>(bitmap);
  if (!b || !bits || count <= 0) return 0;
  const std::vector<std::uint8_t> packed = pack_ddb(b->surface);
  // A small buffer gets only the leading bytes, possibly ending within a row.
  const std::size_t n = std::min(packed.size(), std::size_t(count));
  std::copy_n(packed.begin(), n, static_cast<std::uint8_t*>(bits));
  return LONG(n);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  BitmapObject* b = find_object<BitmapObject>(bitmap);
  if (!b || !bits) return 0;
  const std::size_t size = ddb_row_bytes(b->surface.width(), b->surface.bits()) * std::size_t(b->surface.height());
  const std::size_t n = std::min(size, std::size_t(count));
  unpack_ddb(b->surface, std::span(static_cast<const std::uint8_t*>(bits), n));
  return LONG(n);
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  const LPCSTR bitmap_type = reinterpret_cast<LPCSTR>(std::uintptr_t{2});  // RT_BITMAP
  // A bitmap resource holds no file header, so its bytes already start with the information header
  // that the DIB reader expects.
  auto bytes = lum::platform::resource_bytes(instance, name, bitmap_type);
  if (!bytes) return nullptr;
  return bitmap_from_packed_dib(*bytes);
}

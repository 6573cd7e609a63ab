/*
 * Draws device-independent pictures onto a device context, at their own size or stretched. The
 * public calls check their arguments, build a DibColorMatcher, turn the source position into rows
 * counted from the picture's top and hand over to draw_dib_rows. That tries draw_indexed_rows,
 * which reads 8-bit rows where they lie, and falls back to decode_dib and draw_decoded when it
 * returns false. Both paths write device values inside the context's clip rectangles and report
 * the drawn parts with note_drawn. The matcher holds a reference to the context, so it must not
 * outlive it.
 */
#include "platform/gdi/dib_draw.h"

#include <type_traits>

#include "platform/gdi/drawing_primitives.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/stretch.h"

namespace lum::platform::gdi {

DibColorMatcher::DibColorMatcher(DcState& dc, const DibHeader& header, std::vector<std::uint32_t> table,
                                 UINT color_use)
    : dc_(dc) {
  Surface& s = dc_surface(dc);
  // The palette's colours are taken before the table loop because match_rgb searches them there.
  // They are not read again, so a matcher must not be kept across a change of palette.
  if (s.bits() == 8) palette_colors_ = palette_colors(dc);
  if (header.bits > 8) {
    indexed_ = false;
    return;
  }
  lookup_.resize(std::size_t(1) << header.bits);
  for (std::size_t i = 0; i < lookup_.size(); ++i) {
    // Every index gets a value even when the table is short: a 4-bit picture has 16 slots, and
    // with 10 entries slots 10 to 15 take entry 0. An empty table makes every entry 0.
    const std::uint32_t entry = table.empty() ? 0 : table[i < table.size() ? i : 0];
    // With DIB_PAL_COLORS an entry is a number in the selected palette, so it must not go through
    // colour matching.
    lookup_[i] = color_use == DIB_PAL_COLORS ? palette_entry_value(dc, int(entry)) : match_rgb(entry);
  }
}

std::uint32_t DibColorMatcher::match_rgb(Rgb color) {
  Surface& s = dc_surface(dc_);
  if (s.bits() != 8) return s.value_of(color);
  auto it = cache_.find(color);
  if (it != cache_.end()) return it->second;
  std::uint32_t v = palette_entry_value(dc_, nearest_index(palette_colors_, color));
  cache_.emplace(color, v);
  return v;
}

std::uint32_t DibColorMatcher::operator()(std::uint32_t pixel) {
  // The size is a power of two, so the mask keeps any pixel value inside the table: with 16
  // entries, 0x13 reads entry 3.
  if (indexed_) return lookup_[pixel & (lookup_.size() - 1)];
  return match_rgb(pixel);
}

void draw_decoded(DcState& dc, const RECT& dest, const DecodedDib& dib, int sx, int sy, int sw, int sh,
                  DibColorMatcher& match, DWORD rop) {
  const int width = dest.right - dest.left;
  const int height = dest.bottom - dest.top;
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return;
  Surface& d = dc_surface(dc);
  const std::uint8_t table = rop_table(rop);
  std::uint32_t pattern = 0;
  if (rop_uses_pattern(rop)) {
    if (const BrushObject* b = held_object<BrushObject>(dc.brush)) pattern = device_value(dc, b->color);
  }
  // Column i of the destination shows source column sx + i * sw / width:
  // columns are dropped or repeated, never blended.
  const std::vector<int> columns = stretched_places(sx, sw, width);
  for (const RECT& clip : dc_clip(dc)) {
    RECT r = intersect(dest, clip);
    if (rect_empty(r)) continue;
    d.for_rows([&](auto rows) {
      using Pixel = std::remove_pointer_t<decltype(rows(0))>;
      for (int y = r.top; y < r.bottom; ++y) {
        // Measured from dest.top and not from the clip, so a picture drawn in several clip pieces
        // lines up: with dest.top 10 and a clip starting at 14, the first row asked for is 4.
        const int source_y = stretched_place(sy, y - dest.top, sh, height);
        if (source_y < 0 || source_y >= dib.height) continue;
        Pixel* row = rows(y);
        for (int x = r.left; x < r.right; ++x) {
          const int source_x = columns[std::size_t(x - dest.left)];
          if (source_x < 0 || source_x >= dib.width || !dib.has(source_x, source_y)) continue;
          const std::uint32_t value = match(dib.at(source_x, source_y));
          row[x] = Pixel(table == 0xCC ? value : apply_rop(table, pattern, value, row[x], d.mask()));
        }
      }
    });
    note_drawn(d, r);
  }
}

namespace {

// Which source column each destination column shows and which source row
// each destination row shows (rows from the picture's top). A placement
// keeps its size for a minute and the saver's map always has the same
// source, so the last table made is kept and used again.
struct StretchTable {
  int width = 0, height = 0, sx = 0, sy = 0, sw = 0, sh = 0;
  std::vector<int> columns;
  std::vector<int> rows;
  bool fits(int w, int h, int x, int y, int cw, int ch) const {
    return w == width && h == height && x == sx && y == sy && cw == sw && ch == sh;
  }
};

const StretchTable& stretch_table(int width, int height, int sx, int sy, int sw, int sh) {
  // One table serves all callers: the next call with other numbers overwrites what an earlier
  // reference shows, so use it up before asking again.
  static StretchTable table;
  if (table.fits(width, height, sx, sy, sw, sh)) return table;
  table = StretchTable{width, height, sx, sy, sw, sh, stretched_places(sx, sw, width), stretched_places(sy, sh, height)};
  return table;
}

// The stored row that holds picture row y (from the top), or null when the
// scan lines given do not include it.
const std::uint8_t* source_row(const DibRows& p, int y) {
  if (y < 0 || y >= p.header.height) return nullptr;
  // For a bottom-up picture 100 rows high, picture row 0 is scan 99; if the lines given start at
  // scan 90, it is the tenth of them, k = 9.
  const int scan = p.header.bottom_up ? p.header.height - 1 - y : y;
  const int k = scan - p.first_scan;
  if (k < 0 || k >= p.scan_count) return nullptr;
  const std::size_t row_bytes = p.header.row_bytes();
  // The end of the row is tested, so a row that is cut short counts as missing.
  if ((std::size_t(k) + 1) * row_bytes > p.available) return nullptr;
  return p.bits + std::size_t(k) * row_bytes;
}

// draw_decoded for an uncompressed 8-bit picture, read in place. False,
// drawing nothing, when the picture is of another kind or the source
// rectangle leaves it.
bool draw_indexed_rows(DcState& dc, const RECT& dest, const DibRows& picture, int sx, int sy, int sw, int sh,
                       DibColorMatcher& match, DWORD rop) {
  const DibHeader& h = picture.header;
  // The matcher is made apart from the picture: its table is read only
  // when it holds a value for every byte.
  const std::vector<std::uint32_t>* values = match.index_values();
  // The inner loop indexes by raw byte and never reads the destination, which is why it needs 256
  // values and a plain copy.
  if (h.bits != 8 || h.compression != BI_RGB || values == nullptr || values->size() != 256 || rop != SRCCOPY) return false;
  // Columns are checked here, once, because the inner loop does not check them; rows outside the
  // picture are caught by source_row.
  if (sx < 0 || sw <= 0 || sx + sw > h.width || sh <= 0) return false;
  const int width = dest.right - dest.left;
  const int height = dest.bottom - dest.top;
  if (width <= 0 || height <= 0) return true;
  const StretchTable& table = stretch_table(width, height, sx, sy, sw, sh);
  const std::uint32_t* value = values->data();
  Surface& d = dc_surface(dc);
  for (const RECT& clip : dc_clip(dc)) {
    const RECT r = intersect(dest, clip);
    if (rect_empty(r)) continue;
    // Skips the columns clipped off at the left: with dest.left 20 and r.left 50, the first one
    // used is entry 30.
    const int* columns = table.columns.data() + (r.left - dest.left);
    const int count = r.right - r.left;
    d.for_rows([&](auto rows) {
      using Pixel = std::remove_pointer_t<decltype(rows(0))>;
      for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* source = source_row(picture, table.rows[std::size_t(y - dest.top)]);
        if (source == nullptr) continue;
        Pixel* row = rows(y) + r.left;
        for (int i = 0; i < count; ++i) row[i] = Pixel(value[source[columns[i]]]);
      }
    });
    note_drawn(d, r);
  }
  return true;
}

}  // namespace

void draw_dib_rows(DcState& dc, const RECT& dest, const DibRows& rows, int sx, int sy, int sw, int sh,
                   DibColorMatcher& match, DWORD rop) {
  if (draw_indexed_rows(dc, dest, rows, sx, sy, sw, sh, match, rop)) return;
  const DecodedDib dib = decode_dib(rows.header, rows.bits, rows.available, rows.first_scan, rows.scan_count);
  draw_decoded(dc, dest, dib, sx, sy, sw, sh, match, rop);
}

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int source_x, int source_y,
                      UINT start_scan, UINT scan_count, const void* bits, const BITMAPINFO* info,
                      UINT color_use) {
  DcState* dc = find_dc(handle);
  auto header = read_dib_header(info);
  // The limit also turns away negative sizes, which arrive as huge unsigned numbers, and keeps the
  // conversions to int exact.
  if (!dc || !header || !bits || width > 32767 || height > 32767) return 0;
  DibColorMatcher match(*dc, *header, dib_color_table(info, *header, color_use), color_use);
  const int w = int(width);
  const int h = int(height);
  // A bottom-up picture's coordinates start at its lower-left corner.
  const int top = header->bottom_up ? header->height - (source_y + h) : source_y;
  const RECT dest = to_device(*dc, RECT{x, y, x + w, y + h});
  const auto* data = static_cast<const std::uint8_t*>(bits);
  // The data starts at scan line start_scan, so only scan_count rows are counted as available.
  const std::size_t available = dib_bits_size(*header, int(scan_count));
  draw_dib_rows(*dc, dest, DibRows{*header, data, available, int(start_scan), int(scan_count)}, source_x, top, w, h,
                match, SRCCOPY);
  return int(scan_count);
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int source_x, int source_y,
                  int source_width, int source_height, const void* bits, const BITMAPINFO* info,
                  UINT color_use, DWORD rop) {
  DcState* dc = find_dc(handle);
  auto header = read_dib_header(info);
  if (!dc || !header || !bits || width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return 0;
  DibColorMatcher match(*dc, *header, dib_color_table(info, *header, color_use), color_use);
  // With a height of 100, source_y 10 and source_height 30, a bottom-up picture's rectangle starts
  // 60 rows from the top.
  const int top = header->bottom_up ? header->height - (source_y + source_height) : source_y;
  const RECT dest = to_device(*dc, RECT{x, y, x + width, y + height});
  const auto* data = static_cast<const std::uint8_t*>(bits);
  const std::size_t available = dib_bits_size(*header, header->height);
  draw_dib_rows(*dc, dest, DibRows{*header, data, available, 0, header->height}, source_x, top, source_width,
                source_height, match, rop);
  return source_height;
}

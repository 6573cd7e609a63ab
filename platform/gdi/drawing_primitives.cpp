#include "platform/gdi/drawing_primitives.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/gdi/raster.h"

namespace lum::platform::gdi {

RECT to_device(const DcState& dc, const RECT& r) {
  return RECT{r.left + dc.origin.x, r.top + dc.origin.y, r.right + dc.origin.x, r.bottom + dc.origin.y};
}

bool may_draw(DcState& dc, int x, int y) {
  if (dc.memory) return dc_surface(dc).contains(x, y);
  for (const RECT& r : dc.visible) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

void plot(DcState& dc, int x, int y, std::uint32_t value) {
  if (!may_draw(dc, x, y)) return;
  Surface& s = dc_surface(dc);
  s.set(x, y, value);
  note_drawn(s, RECT{x, y, x + 1, y + 1});
}

namespace {

// Blocks of pixels are compared whole with memcmp, against a block of the
// fill's value, and only a block that differs is looked at pixel by pixel:
// clearing a 4K screen compares as fast as it writes.
template <class Pixel>
struct SameBlock {
  static constexpr std::ptrdiff_t kPixels = 256;
  explicit SameBlock(Pixel v) : value(v) { block.fill(v); }
  bool matches(const Pixel* at) const { return std::memcmp(at, block.data(), sizeof block) == 0; }
  Pixel value;
  std::array<Pixel, kPixels> block;
};

// The first pixel of [begin, end) that is not the block's value, or end.
template <class Pixel>
Pixel* first_other(Pixel* begin, Pixel* end, const SameBlock<Pixel>& same) {
  while (end - begin >= same.kPixels && same.matches(begin)) begin += same.kPixels;
  return std::find_if(begin, end, [v = same.value](Pixel p) { return p != v; });
}

// One past the last pixel of [begin, end) that is not the block's value,
// or begin.
template <class Pixel>
Pixel* last_other_end(Pixel* begin, Pixel* end, const SameBlock<Pixel>& same) {
  while (end - begin >= same.kPixels && same.matches(end - same.kPixels)) end -= same.kPixels;
  while (end != begin && end[-1] == same.value) --end;
  return end;
}

// Fills r with one value and returns the part that changed: the bounding
// box of the pixels that held another value (empty when none did). Clearing
// the screen black around a map then shows only where something was.
template <class Rows>
RECT fill_solid(Rows rows, const RECT& r, std::uint32_t value) {
  using Pixel = std::remove_pointer_t<decltype(rows(0))>;
  const SameBlock<Pixel> same{Pixel(value)};
  RECT changed{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel* begin = rows(y) + r.left;
    Pixel* end = rows(y) + r.right;
    Pixel* first = first_other(begin, end, same);
    if (first == end) continue;
    Pixel* last = last_other_end(first, end, same);
    std::fill(first, last, same.value);
    changed.left = std::min<LONG>(changed.left, LONG(first - rows(y)));
    changed.right = std::max<LONG>(changed.right, LONG(last - rows(y)));
    changed.top = std::min<LONG>(changed.top, y);
    changed.bottom = y + 1;
  }
  return rect_empty(changed) ? RECT{0, 0, 0, 0} : changed;
}

}  // namespace

void rop_rect(DcState& dc, const RECT& device, DWORD rop, std::uint32_t pattern) {
  Surface& s = dc_surface(dc);
  const std::uint8_t table = rop_table(rop);
  const bool solid = table == 0xF0 || table == 0x00 || table == 0xFF;
  for (const RECT& clip : dc_clip(dc)) {
    RECT r = intersect(device, clip);
    if (rect_empty(r)) continue;
    s.for_rows([&](auto rows) {
      if (solid && dc.memory) {
        // A bitmap's changes are nobody's to show: a plain fill.
        using Pixel = std::remove_pointer_t<decltype(rows(0))>;
        const Pixel v = Pixel(apply_rop(table, pattern, 0, 0, s.mask()));
        for (int y = r.top; y < r.bottom; ++y) std::fill(rows(y) + r.left, rows(y) + r.right, v);
        return;
      }
      if (solid) {
        r = fill_solid(rows, r, apply_rop(table, pattern, 0, 0, s.mask()));
        return;
      }
      for (int y = r.top; y < r.bottom; ++y) {
        auto* row = rows(y);
        using Pixel = std::remove_pointer_t<decltype(row)>;
        for (int x = r.left; x < r.right; ++x) row[x] = Pixel(apply_rop(table, pattern, 0, row[x], s.mask()));
      }
    });
    note_drawn(s, r);
  }
}

bool brush_value(DcState& dc, HBRUSH brush, std::uint32_t& value) {
  auto raw = reinterpret_cast<std::uintptr_t>(brush);
  if (raw >= 1 && raw <= 21) {
    value = device_value(dc, GetSysColor(int(raw) - 1));
    return true;
  }
  const BrushObject* b = held_object<BrushObject>(brush);
  if (!b || b->style == BS_NULL) return false;
  value = device_value(dc, b->color);
  return true;
}

}  // namespace lum::platform::gdi

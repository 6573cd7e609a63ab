#include "platform/gdi/paint.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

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

namespace {

// How source values become destination values between two surfaces: the
// same values on surfaces of one kind; from monochrome, 0 is the
// destination's text colour and 1 its background colour; to monochrome, the
// source's background colour becomes 1 and every other colour 0; otherwise
// the nearest colour.
class SourceConverter {
 public:
  SourceConverter(DcState& dest, DcState& source) {
    Surface& d = dc_surface(dest);
    Surface& s = dc_surface(source);
    if (d.bits() == s.bits()) {
      identity_ = true;
      return;
    }
    if (s.bits() == 32) {
      direct_ = true;
      dest_ = &d;
      mono_dest_ = d.bits() == 1;
      source_bk_ = device_value(source, source.bk_color);
      return;
    }
    table_.resize(std::size_t(s.mask()) + 1);
    std::uint32_t source_bk = device_value(source, source.bk_color);
    for (std::uint32_t v = 0; v < table_.size(); ++v) {
      if (s.bits() == 1) {
        table_[v] = device_value(dest, v ? dest.bk_color : dest.text_color);
      } else if (d.bits() == 1) {
        table_[v] = v == source_bk ? 1 : 0;
      } else {
        table_[v] = d.value_of(s.color_of(v));
      }
    }
  }

  std::uint32_t operator()(std::uint32_t v) const {
    if (identity_) return v;
    if (direct_) {
      if (mono_dest_) return v == source_bk_ ? 1 : 0;
      return dest_->value_of(v);
    }
    return table_[v];
  }

 private:
  bool identity_ = false;
  bool direct_ = false;
  bool mono_dest_ = false;
  std::uint32_t source_bk_ = 0;
  Surface* dest_ = nullptr;
  std::vector<std::uint32_t> table_;
};

// The line from (x0, y0) towards (x1, y1), the last point left out, as the
// platform draws every line so that joined lines meet without overlap.
template <class Plot>
void walk_line(int x0, int y0, int x1, int y1, Plot&& plot_point) {
  int dx = std::abs(x1 - x0);
  int dy = std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1;
  int sy = y0 < y1 ? 1 : -1;
  int x = x0;
  int y = y0;
  if (dx >= dy) {
    int error = dx / 2;
    for (int i = 0; i < dx; ++i) {
      plot_point(x, y);
      x += sx;
      error -= dy;
      if (error < 0) {
        y += sy;
        error += dx;
      }
    }
  } else {
    int error = dy / 2;
    for (int i = 0; i < dy; ++i) {
      plot_point(x, y);
      y += sy;
      error -= dx;
      if (error < 0) {
        x += sx;
        error += dy;
      }
    }
  }
}

bool pen_value(DcState& dc, std::uint32_t& value) {
  const PenObject* pen = held_object<PenObject>(dc.pen);
  if (!pen || pen->style == PS_NULL) return false;
  value = device_value(dc, pen->color);
  return true;
}

void draw_line(DcState& dc, int x0, int y0, int x1, int y1, std::uint32_t value) {
  Surface& s = dc_surface(dc);
  RECT touched{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
  bool any = false;
  walk_line(x0 + dc.origin.x, y0 + dc.origin.y, x1 + dc.origin.x, y1 + dc.origin.y, [&](int x, int y) {
    if (may_draw(dc, x, y)) {
      s.set(x, y, value);
      any = true;
    }
  });
  if (any) note_drawn(s, intersect(to_device(dc, touched), RECT{0, 0, s.width(), s.height()}));
}

}  // namespace

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DcState* dc = find_dc(handle);
  if (!dc || !rect) return 0;
  std::uint32_t value = 0;
  if (!brush_value(*dc, brush, value)) return 0;
  rop_rect(*dc, to_device(*dc, *rect), PATCOPY, value);
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DcState* dc = find_dc(handle);
  if (!dc || !rect || rect_empty(*rect)) return 0;
  std::uint32_t value = 0;
  if (!brush_value(*dc, brush, value)) return 0;
  const RECT r = to_device(*dc, *rect);
  rop_rect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, PATCOPY, value);
  rop_rect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, PATCOPY, value);
  rop_rect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, PATCOPY, value);
  rop_rect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, PATCOPY, value);
  return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
  DcState* dc = find_dc(handle);
  if (!dc || !rect) return;
  rop_rect(*dc, to_device(*dc, *rect), DSTINVERT, 0);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DcState* dc = find_dc(handle);
  if (!dc || rop_uses_source(rop)) return FALSE;
  std::uint32_t pattern = 0;
  if (rop_uses_pattern(rop) && !brush_value(*dc, static_cast<HBRUSH>(dc->brush), pattern)) return TRUE;
  RECT r{x, y, x + width, y + height};
  if (width < 0) std::swap(r.left, r.right);
  if (height < 0) std::swap(r.top, r.bottom);
  rop_rect(*dc, to_device(*dc, r), rop, pattern);
  return TRUE;
}

BOOL StretchBlt(HDC dest_handle, int x, int y, int width, int height, HDC source_handle, int source_x,
                int source_y, int source_width, int source_height, DWORD rop) {
  DcState* dest = find_dc(dest_handle);
  if (!dest) return FALSE;
  if (!rop_uses_source(rop)) return PatBlt(dest_handle, x, y, width, height, rop);
  DcState* source = find_dc(source_handle);
  if (!source || width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return FALSE;
  std::uint32_t pattern = 0;
  if (rop_uses_pattern(rop)) brush_value(*dest, static_cast<HBRUSH>(dest->brush), pattern);

  Surface& s = dc_surface(*source);
  Surface& d = dc_surface(*dest);
  const SourceConverter convert(*dest, *source);
  const int sx0 = source_x + source->origin.x;
  const int sy0 = source_y + source->origin.y;
  // The source block is read whole first, so that a copy within one
  // surface reads nothing it has already written. Rows and columns are
  // dropped or repeated to fit, never blended.
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) columns[std::size_t(i)] = sx0 + int(std::int64_t(i) * source_width / width);
  std::vector<std::uint32_t> block(std::size_t(width) * std::size_t(height));
  std::vector<std::uint8_t> present(block.size(), 0);
  std::as_const(s).for_rows([&](auto rows) {
    for (int j = 0; j < height; ++j) {
      const int sy = sy0 + int(std::int64_t(j) * source_height / height);
      if (sy < 0 || sy >= s.height()) continue;
      const auto* source_row = rows(sy);
      std::uint32_t* out = block.data() + std::size_t(j) * std::size_t(width);
      std::uint8_t* mark = present.data() + std::size_t(j) * std::size_t(width);
      for (int i = 0; i < width; ++i) {
        const int sx = columns[std::size_t(i)];
        if (sx < 0 || sx >= s.width()) continue;
        out[i] = convert(source_row[sx]);
        mark[i] = 1;
      }
    }
  });
  const std::uint8_t table = rop_table(rop);
  const RECT target = to_device(*dest, RECT{x, y, x + width, y + height});
  for (const RECT& clip : dc_clip(*dest)) {
    RECT r = intersect(target, clip);
    if (rect_empty(r)) continue;
    d.for_rows([&](auto rows) {
      using Pixel = std::remove_pointer_t<decltype(rows(0))>;
      for (int dy = r.top; dy < r.bottom; ++dy) {
        Pixel* row = rows(dy);
        const std::size_t base = std::size_t(dy - target.top) * std::size_t(width) - std::size_t(target.left);
        for (int dx = r.left; dx < r.right; ++dx) {
          const std::size_t k = base + std::size_t(dx);
          if (!present[k]) continue;
          row[dx] = Pixel(table == 0xCC ? block[k] : apply_rop(table, pattern, block[k], row[dx], d.mask()));
        }
      }
    });
    note_drawn(d, r);
  }
  return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y,
            DWORD rop) {
  return StretchBlt(dest, x, y, width, height, source, source_x, source_y, width, height, rop);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  const int dx = x + dc->origin.x;
  const int dy = y + dc->origin.y;
  if (!may_draw(*dc, dx, dy)) return CLR_INVALID;
  std::uint32_t value = device_value(*dc, color);
  plot(*dc, dx, dy, value);
  return colorref_of_value(*dc, value);
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  const int dx = x + dc->origin.x;
  const int dy = y + dc->origin.y;
  if (!may_draw(*dc, dx, dy)) return CLR_INVALID;
  return colorref_of_value(*dc, dc_surface(*dc).get(dx, dy));
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DcState* dc = find_dc(handle);
  if (!dc || !points || count < 2) return FALSE;
  std::uint32_t value = 0;
  if (!pen_value(*dc, value)) return TRUE;
  for (int i = 0; i + 1 < count; ++i) {
    draw_line(*dc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, value);
  }
  return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  DcState* dc = find_dc(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  DcState* dc = find_dc(handle);
  if (!dc) return FALSE;
  std::uint32_t value = 0;
  if (pen_value(*dc, value)) draw_line(*dc, dc->position.x, dc->position.y, x, y, value);
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DcState* dc = find_dc(handle);
  if (!dc) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  std::uint32_t value = 0;
  if (brush_value(*dc, static_cast<HBRUSH>(dc->brush), value)) {
    rop_rect(*dc, to_device(*dc, RECT{left + 1, top + 1, right - 1, bottom - 1}), PATCOPY, value);
  }
  if (pen_value(*dc, value)) {
    const POINT corners[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
    for (int i = 0; i < 4; ++i) draw_line(*dc, corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, value);
  }
  return TRUE;
}

// StretchBlt and BitBlt: a block of one surface copied onto another through
// a raster operation, its values converted between the two kinds of
// surface, its rows and columns dropped or repeated to fit.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/drawing_primitives.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/stretch.h"

namespace lum::platform::gdi {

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

}  // namespace

}  // namespace lum::platform::gdi

using namespace lum::platform::gdi;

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
  const std::vector<int> columns = stretched_places(sx0, source_width, width);
  std::vector<std::uint32_t> block(std::size_t(width) * std::size_t(height));
  std::vector<std::uint8_t> present(block.size(), 0);
  std::as_const(s).for_rows([&](auto rows) {
    for (int j = 0; j < height; ++j) {
      const int sy = stretched_place(sy0, j, source_height, height);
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

// Rectangles, lines and single pixels: FillRect, FrameRect, InvertRect,
// PatBlt, Rectangle, Polyline, MoveToEx and LineTo, SetPixel and GetPixel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/drawing_primitives.h"
#include "platform/gdi/raster.h"

namespace lum::platform::gdi {

namespace {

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
    // The longer axis steps every time; the shorter one steps when the error falls below zero.
    // From (0, 0) to (4, 2) the error starts at 2 and the points are (0, 0), (1, 0), (2, 1) and
    // (3, 1). Equal end points give no steps, so nothing is plotted.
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

// Looks the pen up with held_object, so one deleted while selected still draws. False means there
// is nothing to draw with; the callers skip the line and still report success.
bool pen_value(DcState& dc, std::uint32_t& value) {
  const PenObject* pen = held_object<PenObject>(dc.pen);
  if (!pen || pen->style == PS_NULL) return false;
  value = device_value(dc, pen->color);
  return true;
}

void draw_line(DcState& dc, int x0, int y0, int x1, int y1, std::uint32_t value) {
  Surface& s = dc_surface(dc);
  // Still in logical coordinates, while the walk below runs in device coordinates. The ends may
  // come in either order, and the + 1 makes the exclusive right and bottom edges cover the larger
  // coordinate.
  RECT touched{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1};
  bool any = false;
  walk_line(x0 + dc.origin.x, y0 + dc.origin.y, x1 + dc.origin.x, y1 + dc.origin.y, [&](int x, int y) {
    if (may_draw(dc, x, y)) {
      s.set(x, y, value);
      any = true;
    }
  });
  // The line may run past the surface, so the noted area is cut to its bounds; a line clipped away
  // entirely notes nothing.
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
  // Four strips one pixel thick, inside the rectangle because right and bottom are exclusive: {10,
  // 10, 20, 15} draws rows 10 and 14 and columns 10 and 19. The corners are written twice, which
  // PATCOPY allows since it ignores the old pixel.
  rop_rect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, PATCOPY, value);
  rop_rect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, PATCOPY, value);
  rop_rect(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, PATCOPY, value);
  rop_rect(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, PATCOPY, value);
  return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
  DcState* dc = find_dc(handle);
  if (!dc || !rect) return;
  // DSTINVERT does not read the pattern, so the 0 is only a filler.
  rop_rect(*dc, to_device(*dc, *rect), DSTINVERT, 0);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DcState* dc = find_dc(handle);
  if (!dc || rop_uses_source(rop)) return FALSE;
  std::uint32_t pattern = 0;
  // The brush is asked for only when the operation reads it, so BLACKNESS works whatever brush is
  // selected. A brush that yields no value draws nothing yet counts as success.
  if (rop_uses_pattern(rop) && !brush_value(*dc, static_cast<HBRUSH>(dc->brush), pattern)) return TRUE;
  RECT r{x, y, x + width, y + height};
  // A negative extent reaches back from x: x = 10 with width -4 becomes 6 to 10, which covers
  // pixels 6 to 9.
  if (width < 0) std::swap(r.left, r.right);
  if (height < 0) std::swap(r.top, r.bottom);
  rop_rect(*dc, to_device(*dc, r), rop, pattern);
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DcState* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  const int dx = x + dc->origin.x;
  const int dy = y + dc->origin.y;
  if (!may_draw(*dc, dx, dy)) return CLR_INVALID;
  std::uint32_t value = device_value(*dc, color);
  plot(*dc, dx, dy, value);
  // Converted back from the device value, so the caller learns the colour stored, not the one
  // asked for.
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
  // Each segment leaves out its end and the next one plots it as its start, so inner points are
  // not drawn twice and the last point of an open line stays unplotted.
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
  // The position moves even when the pen draws nothing, and the next LineTo then starts by
  // plotting the point this one left out.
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
    // The fill leaves a one-pixel border for the pen: 0, 0, 10, 10 fills pixels 1 to 8 each way
    // and outlines 0 and 9. With a PS_NULL pen that border keeps its old pixels.
    rop_rect(*dc, to_device(*dc, RECT{left + 1, top + 1, right - 1, bottom - 1}), PATCOPY, value);
  }
  if (pen_value(*dc, value)) {
    // The first corner is repeated to close the outline, as each side omits its end point and
    // relies on the next side to plot it.
    const POINT corners[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
    for (int i = 0; i < 4; ++i) draw_line(*dc, corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, value);
  }
  return TRUE;
}

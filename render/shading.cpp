#include "render/shading.h"

#include "render/earth_image.h"
#include "render/saver_globals.h"
#include "render/sky_options.h"
#include "render/twilight_shading.h"

SHORT ShadingColumns = 0;

void MarkDayAndNight(LPBYTE pixels, SHORT width, SHORT height, TerminatorTable table, SHORT noonColumn) {
  const DWORD stride = (static_cast<DWORD>(width) + 3) & ~3UL;
  for (SHORT i = 0; i < height; ++i) {
    LPBYTE row = pixels + static_cast<DWORD>(height - 1 - i) * stride;
    for (SHORT x = 0; x < width; ++x) row[x] &= 0x7F;
    const SHORT v = table != nullptr ? table[i] : -1;
    if (v < 0) continue;
    // Columns first .. first + v, wrapping past the right edge: at most
    // two runs, each a plain loop.
    const int first = (noonColumn - v / 2 + width) % width;
    const int end = first + v + 1;
    if (v + 1 >= width) {
      for (SHORT x = 0; x < width; ++x) row[x] |= 0x80;
      continue;
    }
    for (int x = first; x < end && x < width; ++x) row[x] |= 0x80;
    for (int x = 0; x < end - width; ++x) row[x] |= 0x80;
  }
}

void InvertSpan(HDC dc, SHORT left, SHORT top, SHORT row, SHORT start, SHORT length) {
  const SHORT w1 = ShadingColumns;
  const SHORT s = static_cast<SHORT>(start % w1);
  const SHORT y = static_cast<SHORT>(top + row);
  if (s + length > w1) {
    BitBlt(dc, left + s, y, w1 - s - 1, 1, nullptr, 0, 0, DSTINVERT);
    BitBlt(dc, left, y, length - (w1 - s), 1, nullptr, 0, 0, DSTINVERT);
  } else {
    // A whole lit row that starts at column 0 would reach one pixel past the
    // base image, onto the black screen beside the map; the span stops at
    // the image's last column as a wrapped one does.
    const SHORT inside = static_cast<SHORT>(w1 - 1 - s);
    BitBlt(dc, left + s, y, length < inside ? length : inside, 1, nullptr, 0, 0, DSTINVERT);
  }
}

namespace {

void ShadeColourImage(HDC dc, const MapPlacement& placement, TerminatorTable table, SHORT noonColumn, SHORT w1,
                      SHORT h1) {
  LPBITMAPINFOHEADER header = LockEarthImage();
  if (header == nullptr) {
    // No picture this minute: the old map and its line still go.
    ClearFrameArea(dc);
    return;
  }
  MarkDayAndNight(EarthPixels(header), EarthImage.width, EarthImage.height, table, noonColumn);
  DrawEarthImage(dc, placement, w1, h1);
}

void ShadeOutlineMap(HDC dc, const MapPlacement& placement, TerminatorTable table, SHORT noonColumn, SHORT w1,
                     SHORT h1) {
  ShadingColumns = w1;
  if (table == nullptr) return;
  // The grid's last row lies below the base image, which is h1 - 1 rows high.
  for (SHORT i = 0; i + 1 < h1; ++i) {
    const SHORT v = table[i];
    if (v < 0) continue;
    const SHORT s = static_cast<SHORT>((noonColumn - v / 2 + w1) % w1);
    InvertSpan(dc, placement.left, placement.top, i, s, v);
  }
}

}  // namespace

void RenderShading(HDC dc, const MapPlacement& placement, TerminatorTable table, SHORT noonColumn, SHORT w1, SHORT h1) {
  // The bands follow the Sun's altitude at every pixel, not the table's
  // spans, which know only day and night.
  if (SkyView.Twilight) {
    RenderTwilight(dc, placement);
    return;
  }
  if (DisplayClass == 256 && EarthImage.resource != nullptr) {
    ShadeColourImage(dc, placement, table, noonColumn, w1, h1);
  } else {
    ShadeOutlineMap(dc, placement, table, noonColumn, w1, h1);
  }
}

RECT ShadedMapExtent(const MapPlacement& placement) {
  const SHORT w1 = static_cast<SHORT>(placement.right - placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(placement.bottom - placement.top + 1);
  const BOOL stretched = DisplayClass == 256 && EarthImage.resource != nullptr && !EarthImageUnscaled(w1, h1);
  const int grow = stretched ? 1 : 0;
  return RECT{placement.left, placement.top, placement.right + grow, placement.bottom + grow};
}

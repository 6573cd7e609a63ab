/*
 * Maps a latitude and a distance from the map's left edge to a screen pixel, on the grid whose
 * size ShadingGridExtent works out first.
 */
#include "render/map_point.h"

#include "render/earth_image.h"
#include "render/saver_globals.h"

RECT ShadingGridExtent(const MapPlacement& placement) {
  const SHORT w1 = static_cast<SHORT>(placement.right - placement.left + 1);
  const SHORT h1 = static_cast<SHORT>(placement.bottom - placement.top + 1);
  const BOOL colour = DisplayClass == 256 && EarthImage.resource != nullptr;
  const int less = colour && EarthImageUnscaled(w1, h1) ? 1 : 0;
  return RECT{placement.left, placement.top, placement.left + w1 - less, placement.top + h1 - less};
}

void MapPointPixel(const MapPlacement& placement, double latitude, double degreesFromEdge, SHORT* x, SHORT* y) {
  const RECT grid = ShadingGridExtent(placement);
  const SHORT columns = static_cast<SHORT>(grid.right - grid.left);
  const LONG rows = grid.bottom - grid.top;
  LONG row = static_cast<LONG>(rows * (90.0 - latitude) * (1.0 / 180));
  // Latitude -90 gives row == rows, one past the grid, so it moves back to the last row. With 310
  // rows, latitude 45 gives 77.5, cut to row 77.
  if (row >= rows) row = rows - 1;
  if (row < 0) row = 0;
  *x = static_cast<SHORT>(grid.left + ColumnFromMapEdge(degreesFromEdge, columns));
  *y = static_cast<SHORT>(grid.top + row);
}

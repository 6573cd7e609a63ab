// Shoreline outlines laid on the outline stream's grid of 2048 by 1024 map
// units, as strokes: runs of points drawn one after the other.
#ifndef LUMATERRA_TOOLS_OUTLINE_MAP_STROKES_H
#define LUMATERRA_TOOLS_OUTLINE_MAP_STROKES_H

#include <vector>

#include "tools/outline/shore_text.h"

namespace outline {

struct MapPoint {
  int x;  // 0..2047, eastward from 180 W
  int y;  // 0..1023, southward from the North Pole
  bool operator==(const MapPoint&) const = default;
};

using Stroke = std::vector<MapPoint>;

// x = (lon + 180) * 2048 / 360 and y = (90 - lat) * 1024 / 180, rounded to
// the nearest unit and kept on the grid: 180 E (x 2048) becomes the last
// column, 2047, and the South Pole (y 1024) the last row, 1023.
MapPoint ToMapUnits(const GeoPoint& p);

// The strokes of one outline. The map is not continuous at the 180 degree
// meridian, so an outline that crosses it is broken there: one stroke ends
// on its side's edge column (2047 in the east, 0 in the west) at the row of
// the crossing, and the next begins on the other edge at the same row. A
// point that lies on the meridian belongs to the side it is reached from.
// A closed outline that crosses is begun at a crossing, so that no stroke is
// cut at its arbitrary first point. Repeated grid points are dropped, and
// strokes that shrink to one point are left out.
std::vector<Stroke> StrokesOf(const ShorePiece& outline);

}  // namespace outline

#endif

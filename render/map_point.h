// Where a point of the Earth stands on the screen. Every mark on the map
// (the Sun's, the user's place) is placed here, on the grid the day and
// night shading is laid on, so that a mark sits on the pixels the
// terminator lights or darkens for its own point, and two marks of one
// point sit on one pixel.
#ifndef LUMATERRA_RENDER_MAP_POINT_H
#define LUMATERRA_RENDER_MAP_POINT_H

#include "render/map_placement.h"
#include "win16.h"

// The screen pixels the shading grid spans, right and bottom exclusive:
// W1 by H1 from the placement's corner, the colour picture's grid being
// stretched over them and the outline map's grid reaching a column and a
// row past its W by H picture; W by H where the colour picture is copied
// one to one, its own pixels being the grid.
RECT ShadingGridExtent(const MapPlacement& placement);

// The screen pixel of the point `latitude` degrees north and
// `degreesFromEdge` degrees east of the map's left edge (a longitude plus
// 180): column trunc(columns * degreesFromEdge / 360) of the grid, taken
// round the globe as the noon column is (180 east is the left edge's
// meridian), and row trunc(rows * (90 - latitude) / 180), the poles kept on
// the grid's first and last rows.
void MapPointPixel(const MapPlacement& placement, double latitude, double degreesFromEdge, SHORT* x, SHORT* y);

#endif

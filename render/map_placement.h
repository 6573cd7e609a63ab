// Where the map stands on the screen, and which column of it is at noon.
#ifndef LUMATERRA_RENDER_MAP_PLACEMENT_H
#define LUMATERRA_RENDER_MAP_PLACEMENT_H

#include "win16.h"

// The rectangle of the saver window's client area where the map stands, in
// pixels: right - left = W and bottom - top = H = W / 2.
struct MapPlacement {
  SHORT left;
  SHORT top;
  SHORT right;
  SHORT bottom;
};

// A placement on a client area of cx by cy pixels that leaves a band of
// lineHeight pixels above the map for the text line. r1 and r2 are two
// successive draws of the 0..32767 generator. The map is at most half the
// screen wide and never taller than the screen less one text line; the map
// and its band always lie wholly inside the client area.
//
// A `bandBelow` of more than 0 keeps that many pixels free under the map
// as well, below the extra row of a stretched picture (bottom stays at most
// cy - bandBelow - 2); the map is made smaller only where the client area
// is too low to hold both bands and the map's usual size.
MapPlacement PlaceMap(SHORT cx, SHORT cy, SHORT lineHeight, SHORT r1, SHORT r2, SHORT bandBelow = 0);

// Degrees east of the map's left edge (180 degrees west), in [0, 360), of
// the point under a body at right ascension `rightAscension` degrees when
// Greenwich mean sidereal time is `siderealHours`: its east longitude is
// rightAscension - 15 * siderealHours.
double DegreesFromMapEdge(double rightAscension, double siderealHours);

// The grid column (0 to cols - 1) of the meridian `degreesFromEdge` east of
// the map's left edge, taken round the globe into [0, 360) first: column 0
// is 180 degrees west, and 180 degrees east is the same meridian.
SHORT ColumnFromMapEdge(double degreesFromEdge, SHORT cols);

// The grid column (0 to cols - 1) under the meridian where the Sun, at right
// ascension `rightAscension` degrees, stands at noon when Greenwich mean
// sidereal time is `siderealHours`: the sub-solar east longitude is
// rightAscension - 15 * siderealHours, and column 0 is 180 degrees west.
SHORT NoonColumn(double rightAscension, double siderealHours, SHORT cols);

#endif

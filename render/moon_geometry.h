// Where the Moon icon goes on the map and which of its columns its phase
// leaves lit. The icon is 32 by 32 pixels with the disc of radius 14
// centred at column 16, row 14.
#ifndef LUMATERRA_RENDER_MOON_GEOMETRY_H
#define LUMATERRA_RENDER_MOON_GEOMETRY_H

#include "render/map_placement.h"
#include "win16.h"

const SHORT kMoonIconSize = 32;
const SHORT kMoonDiscColumn = 16;
const SHORT kMoonDiscRow = 14;
const SHORT kMoonDiscRadius = 14;

// The icon's top-left corner on the screen for the Moon at right ascension
// `rightAscension` and declination `declination` (degrees) when Greenwich
// mean sidereal time is `siderealHours`, on the map at `placement`. The
// disc's centre lands on the map column of the sub-lunar longitude and one
// row below the map row of its latitude; the icon is not clipped to the map.
void MoonIconPlace(double rightAscension, double declination, double siderealHours, const MapPlacement& placement,
                   SHORT* x, SHORT* y);

// The lit columns [*left, *right] of the disc rows 14 + rowOffset and
// 14 - rowOffset (rowOffset 0 to 13) at `phase` (0 new, 0.5 full, towards 1
// the next new Moon). Waxing, the Moon is lit on the right; waning, on the
// left. A *left of 0 or less means the rows are left as the picture has them.
void MoonLitColumns(double phase, int rowOffset, SHORT* left, SHORT* right);

#endif

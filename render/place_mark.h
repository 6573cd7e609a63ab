// The mark of the user's place on the map: a ring in the text line's green
// round a green dot, each edged in black, so that it shows on the day and
// the night side at every depth (on a monochrome screen the green is white).
#ifndef LUMATERRA_RENDER_PLACE_MARK_H
#define LUMATERRA_RENDER_PLACE_MARK_H

#include "render/map_placement.h"
#include "win16.h"

// The mark is kPlaceMarkSize pixels square, centred on the place's pixel.
const SHORT kPlaceMarkSize = 9;

// The screen pixel of the place `latitude` degrees north and `longitude`
// degrees east on the map at `placement`: the pixel MapPointPixel gives,
// the one the Sun mark stands on when the Sun is overhead there.
void PlaceMarkPixel(const MapPlacement& placement, double latitude, double longitude, SHORT* x, SHORT* y);

// Draws the mark centred on (x, y); the parts beyond the map are drawn too.
void DrawPlaceMark(HDC dc, SHORT x, SHORT y);

#endif

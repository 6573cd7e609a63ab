// Drawing the twilight bands over the map, pixel for pixel at the screen's
// size: on true-colour screens each band a blend of the day picture and its
// night twin, on palette screens (whose palette holds only those two) an
// ordered dither of them, on the outline map a dither of the inverted day
// side.
#ifndef LUMATERRA_RENDER_TWILIGHT_SHADING_H
#define LUMATERRA_RENDER_TWILIGHT_SHADING_H

#include "render/map_placement.h"
#include "render/twilight.h"
#include "win16.h"

// Shades the map at the placement for ShadingSun, over the pixels that
// ShadedMapExtent gives. With the colour picture this clears the screen and
// draws the whole picture; on the outline map it inverts pixels of the map
// already on the screen.
void RenderTwilight(HDC dc, const MapPlacement& placement);

// Lets go of the memory the shading keeps from frame to frame.
void ReleaseTwilightMemory();

// A night colour blended toward its day twin by `band` quarters, channel by
// channel, rounded down: the band's colour on true-colour screens.
DWORD TwilightBlend(const RGBQUAD& day, const RGBQUAD& night, TwilightBand band);

#endif

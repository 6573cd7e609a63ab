// The colour map: the EARTH picture with its day colours and their
// half-brightness night twins, the palette that shows both, and drawing it.
#ifndef LUMATERRA_RENDER_EARTH_IMAGE_H
#define LUMATERRA_RENDER_EARTH_IMAGE_H

#include "render/map_placement.h"
#include "win16.h"

// The loaded EARTH resource and what is read from it; kept for the run.
struct EarthImageState {
  HGLOBAL resource;     // the loaded resource, or none
  SHORT width;          // 620 once loaded
  SHORT height;         // 310 once loaded
  HPALETTE palette;     // the logical palette, built once
  HGLOBAL indexHeader;  // the header drawn with, only while drawing
  LPBITMAPINFOHEADER locked;  // the picture's header while it is locked
};

extern EarthImageState EarthImage;

// Loads the picture if it is not loaded, reads its size and builds the
// palette if there is none. FALSE when the picture cannot be had or is not
// laid out as expected; the caller then draws the outline map instead.
BOOL LoadEarthImage();

// Locks the loaded picture and returns its header's address (also kept in
// EarthImage.locked), or none. DrawEarthImage unlocks it.
LPBITMAPINFOHEADER LockEarthImage();
void UnlockEarthImage();

// The pixels of a locked picture: after its header and colour table.
LPBYTE EarthPixels(LPBITMAPINFOHEADER header);

// The header to draw with: a copy whose colour table is the palette indexes
// 0 to 245 (with *usage DIB_PAL_COLORS), or, when memory for it cannot be
// had, the picture's own header (with *usage DIB_RGB_COLORS).
LPBITMAPINFO MakeIndexHeader(LPBITMAPINFOHEADER header, UINT* usage);
void ReleaseIndexHeader();

// Draws the locked, marked picture at the placement, one to one when the
// placement is exactly the picture's size and stretched otherwise, and
// unlocks it. w1 and h1 are the placement's width and height plus one.
void DrawEarthImage(HDC dc, const MapPlacement& placement, SHORT w1, SHORT h1);

// Clears the screen as DrawEarthImage does and draws a picture of the map
// made pixel for pixel at the screen's size: `extent`, a bottom-up DIB
// through the EARTH palette.
void DrawEarthPixels(HDC dc, const RECT& extent, const BITMAPINFO* info, const void* pixels, UINT usage);

// The colour table of a locked picture: the night twins at 0 to 115, the day
// colours at 128 to 243.
const RGBQUAD* EarthColours(LPBITMAPINFOHEADER header);

// Whether DrawEarthImage copies the picture one to one for a placement of
// w1 by h1 (its width and height plus one) rather than stretching it.
BOOL EarthImageUnscaled(SHORT w1, SHORT h1);

// Releases the cached outline image, the twilight's memory, the palette and
// the picture.
void ReleaseMapResources();

#endif

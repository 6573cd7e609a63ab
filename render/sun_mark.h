// The Sun mark (the SunMark option): a small Sun over the point of the
// Earth where the Sun stands overhead, drawn as the Moon is, from a 32 by
// 32 picture of its own (the SUNMARK resource) through a fixed mask, after
// the shading and before the Moon, which may pass in front of it.
#ifndef LUMATERRA_RENDER_SUN_MARK_H
#define LUMATERRA_RENDER_SUN_MARK_H

#include "render/map_placement.h"
#include "win16.h"

struct SunMarkState {
  HICON icon;          // made at the first mark and kept for the run
  SHORT x, y;          // the icon's top-left corner on the screen
  SHORT column, row;   // the screen pixel under the Sun, the mark's centre
  double latitude;     // of the point under the Sun, degrees north
  double longitude;    // and degrees east, in [-180, 180)
  BOOL onScreen;       // drawn on the current map
};

extern SunMarkState SunMark;

// The mark's AND mask: 32 rows of 4 bytes, a bit of 1 transparent, 0 opaque.
extern const BYTE SunMask[128];

// The screen pixel over the point under the Sun for its right ascension
// and declination (degrees) when Greenwich mean sidereal time is
// `siderealHours`, on the map at `placement`: the pixel the point falls in
// on the shading's grid (MapPointPixel), the column under the noon
// column's meridian.
void SunMarkPlace(double rightAscension, double declination, double siderealHours, const MapPlacement& placement,
                  SHORT* column, SHORT* row);

// Places the mark for this frame's Sun and draws it, when SunMark is on.
// Without its picture nothing is drawn.
void UpdateSunMark(HDC screen, const MapPlacement& placement, double rightAscension, double declination,
                   double siderealHours);

// Draws the mark at its place again (a repaint), when SunMark is on.
void PaintSunMark(HDC screen);

// Forgets the mark (a new saver window).
void ResetSunMark();

#endif

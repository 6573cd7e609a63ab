// The Moon on the map: a 32 by 32 icon over the sub-lunar point, its
// picture shaded to the phase, transparent outside the disc.
#ifndef LUMATERRA_RENDER_MOON_ICON_H
#define LUMATERRA_RENDER_MOON_ICON_H

#include "astro/julian_date.h"
#include "render/map_placement.h"
#include "win16.h"

// A date long before any the saver shows: "never" for the two dates below.
const double kMoonNeverDate = -1.0e10;

struct MoonIconState {
  JulianDate imageDate;      // date the picture was last shaded for
  JulianDate placementDate;  // date the place was last computed for
  double phase;              // 0 new Moon, 0.5 full, towards 1 the next new Moon
  HICON icon;                // the current shaded icon, or none
  SHORT x, y;                // the icon's top-left corner on the screen
  BOOL onScreen;             // drawn on the current map

  // The position behind x and y, kept for pictures and tests (degrees).
  double longitude, latitude, rightAscension, declination;

  // The view the picture was shaded for (the MoonView option): as the
  // southern hemisphere sees it, and with the lit side turned to the sky's
  // bright limb at position angle limbAngle (degrees from north through
  // east). Neither with MoonView off.
  BOOL south;
  BOOL turned;
  double limbAngle;
};

extern MoonIconState MoonIcon;

// The state of no icon yet: never shaded, never placed.
extern const MoonIconState kNoMoonIcon;

// The icon's AND mask: 32 rows of 4 bytes, a bit of 1 transparent, 0 opaque.
extern const BYTE MoonMask[128];

// An icon of `picture` (a bitmap of the screen's format) shown through
// `mask` (32 rows of 4 bytes), into *icon (none when the icon could not be
// made); FALSE when the memory for its pixels cannot be had.
BOOL IconFromPicture(HBITMAP picture, const BYTE* mask, HICON* icon);

// Shades the picture anew when more than 5 minutes have passed since the
// last shading (either way), places the icon when more than a minute has
// passed since it was last placed, and draws it if it is not on the map yet.
void UpdateMoon(HDC screen, const MapPlacement& placement, JulianDate date);

// Shades the picture for `phase` and makes it the current icon. When the
// picture or the memory for the icon cannot be had, the previous icon stays.
void BuildMoonIcon(HDC screen, double phase);

// Draws the current icon at its place, if there is one.
void PaintMoonIcon(HDC screen);

// Forgets the icon and both dates (a new saver window).
void ResetMoonIcon();

#endif

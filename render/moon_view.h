// The Moon icon as the user sees it (the MoonView option): the lit side
// turned to where the Sun lights the Moon on the sky, and the whole Moon
// upside down as the southern hemisphere sees it. The northern view has
// celestial north up and east on the left, as an observer facing the Moon
// in the north sees it; the southern view is the same turned half round.
// With MoonView off the icon keeps the saver's own shading (moon_icon.h).
#ifndef LUMATERRA_RENDER_MOON_VIEW_H
#define LUMATERRA_RENDER_MOON_VIEW_H

#include "astro/julian_date.h"
#include "win16.h"

// Whether a MoonView choice shows the southern hemisphere's view: always
// for kMoonViewSouth; for kMoonViewZone when the zone's place lies south of
// the equator (a zone without a place keeps the northern view).
BOOL MoonSeenFromSouth(WORD view);

// The direction on the icon, in degrees counter-clockwise from its right
// (screen up being 90), in which the bright limb lies, for the limb's
// position angle `limbAngle` (degrees from north through east).
double MoonImageAngle(double limbAngle, BOOL south);

// Whether icon pixel (column, row) of the disc is lit at `phase` (0 new,
// 0.5 full) with the bright limb in direction `imageAngle` (MoonImageAngle).
// The terminator is the half ellipse the phase gives, across that direction.
BOOL MoonPixelLitAsSeen(int column, int row, double phase, double imageAngle);

// The icon's AND mask for the view: the saver's own, or that mask turned
// half round about the disc's centre for the southern view.
const BYTE* MoonViewMask(BOOL south);

// Shades the picture held by `picture` (the 32 by 32 Moon, its marker
// removed) for the sky at `date`: turned half round for the southern view,
// then painted black where the Sun does not light it. Fills the view's
// facts in the Moon's state (south, turned, limbAngle).
void ShadeMoonAsSeen(HDC picture, double phase, JulianDate date, BOOL south);

#endif

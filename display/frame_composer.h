// The frame composer: on every tick of the saver's timer, either the text
// line alone or, when the local minute changes, a whole new frame with the
// map at a new random place.
#ifndef LUMATERRA_DISPLAY_FRAME_COMPOSER_H
#define LUMATERRA_DISPLAY_FRAME_COMPOSER_H

#include "astro/julian_date.h"
#include "display/clock.h"
#include "render/map_placement.h"
#include "render/terminator.h"
#include "win16.h"

// Where the map stands now; chosen anew at every full frame.
extern MapPlacement Placement;

// The minute field of the local time at the last full frame; -1 before the
// first, which no clock reading matches.
extern SHORT RememberedMinute;

// The Julian date of the last full frame, handed to the Moon icon.
extern JulianDate CurrentJulianDate;

// What the last full frame was computed from, kept for pictures and tests.
struct FrameFacts {
  UtcSeconds utc;
  double sunRightAscension;  // degrees
  double sunDeclination;     // degrees
  double siderealTime;       // Greenwich mean sidereal time, hours
  SHORT gridColumns;
  SHORT gridRows;
  SHORT noonColumn;
  TerminatorTable terminator;  // gridRows entries, or none if it could not be had
};
extern FrameFacts LastFrame;

void ComposeFrame(HWND window, HDC dc);

// TRUE once a full frame stands on the screen.
BOOL FrameComposed();

// Draws the last full frame again where `dc` lets it (a paint's DC holds
// what a closed window uncovered): the base map, the shading of that frame's
// instant, the text line of now and the Moon where it stands, so that the
// uncovered part matches the rest of the map. Nothing before the first full
// frame.
void RepaintFrame(HWND window, HDC dc);

// The second half of a full frame: the astronomy, the shading and the line.
void UpdateDayNight(HWND window, const MapPlacement& placement, HDC dc);

// Forgets every frame so the next tick starts afresh (a new saver window).
void ResetFrameComposer();

#endif

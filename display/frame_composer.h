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

// What the last full frame was computed from, kept for pictures and tests.
struct FrameFacts {
  UtcSeconds utc;
  JulianDate julianDate;
  double sunRightAscension;  // degrees
  double sunDeclination;     // degrees
  double siderealTime;       // Greenwich mean sidereal time, hours
  SHORT gridColumns;
  SHORT gridRows;
  SHORT noonColumn;
  TerminatorTable terminator;  // gridRows entries, or none if it could not be had
};
extern FrameFacts LastFrame;

// The memory that holds LastFrame.terminator, or none.
extern HGLOBAL TerminatorMemory;

// Reads the clock once, the tick's one instant, and draws what it asks
// for: the text line alone within the minute of the last full frame, a
// whole frame from that instant otherwise.
void ComposeFrame(HWND window, HDC dc);

// TRUE once a full frame stands on the screen.
BOOL FrameComposed();

// Draws the last full frame again where `dc` lets it (a paint's DC holds
// what a closed window uncovered): the base map, the shading of that frame's
// instant, the text line of now and the Moon where it stands, so that the
// uncovered part matches the rest of the map. Nothing before the first full
// frame.
void RepaintFrame(HWND window, HDC dc);

// The second half of a full frame at the instant `now`: the astronomy, the
// shading and the line. Returns the frame's Julian date, which places the
// Moon.
JulianDate UpdateDayNight(HWND window, const MapPlacement& placement, HDC dc, UtcSeconds now);

// Forgets every frame so the next tick starts afresh (a new saver window).
void ResetFrameComposer();

#endif

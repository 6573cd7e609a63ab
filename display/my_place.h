// The user's own place: its mark on the map and, under the map, the line
// of today's sunrise, sunset and length of day there, in the user's time
// format. Shown with the MyPlace option when a place is known: the one the
// settings give, else the one the time zone is named for; with neither,
// nothing is drawn and the map is placed as without the option.
#ifndef LUMATERRA_DISPLAY_MY_PLACE_H
#define LUMATERRA_DISPLAY_MY_PLACE_H

#include "astro/sun_rise_set.h"
#include "display/clock.h"
#include "display/text_line.h"
#include "render/map_placement.h"
#include "win16.h"

// The place and its day: the same on every monitor, computed once for each
// minute and place.
struct PlaceDay {
  BOOL shown;         // MyPlace is on and a place is known
  BOOL fromZone;      // the place is the time zone's, not the settings'
  double latitude;    // degrees north
  double longitude;   // degrees east
  SHORT year;         // the local date, full year
  SHORT month;        // 1-12
  SHORT day;          // 1-31
  UtcSeconds dayStart;  // the local date's first second
  UtcSeconds dayEnd;    // the next date's first second (23 to 25 hours on)
  SunDay sun;
  UtcSeconds sunrise;   // to the second, when sun.rises
  UtcSeconds sunset;    // to the second, when sun.sets
  LONG daylightSeconds; // the Sun up within the local date
};

// Where one monitor's frame showed the place: each monitor keeps its own.
struct PlaceShown {
  SHORT markX;          // the place's pixel, the mark's centre
  SHORT markY;
  BOOL lineDrawn;       // the line stands under the map (it fits the window)
  RECT lineBox;         // where it was drawn, right and bottom exclusive
  char line[kTextLineSize];
};

// What the last full frame showed of the place, kept for pictures and tests.
struct PlaceDayFacts : PlaceDay, PlaceShown {};
extern PlaceDayFacts LastPlaceDay;

// How many times the place's day has been computed since the program
// started, for tests.
extern LONG PlaceDaysComputed;

// Pixels to keep free under the map for the day line: TextLineHeight when
// the option is on and a place is known, else 0.
SHORT DayLineRoom();

// The place's latitude and longitude: the settings' when given, else the
// time zone's; FALSE with MyPlace off or no place known.
BOOL FindMyPlace(double* latitude, double* longitude, BOOL* fromZone);

// The first second of the local date that holds `t`, in the zone in force:
// local midnight, or the first second after it where the clocks skip it.
UtcSeconds LocalDayStart(UtcSeconds t);

// The line for the day (without drawing): "   Sunrise 8:17 AM  Sunset 4:04
// PM  Day 7:47   " in the [intl] time format; in the polar day "No
// sunset" and in the polar night "No sunrise" with the day's length, and
// "No sunrise" or "No sunset" for the one that a day at the edge of them
// lacks. Without the day's length when `withLength` is FALSE.
void ComposeDayLine(LPSTR line, int lineSize, const PlaceDay& day, BOOL withLength);

// At a full frame at the instant `now`: computes the place's day unless it
// is known for this minute and place (another monitor's frame of the same
// tick computed it), and draws its mark on the map at `placement` and its
// line under the map. Nothing without the option or a place.
void DrawMyPlace(HDC dc, const MapPlacement& placement, UtcSeconds now);

// Draws the last full frame's mark and line again (a repaint).
void RepaintMyPlace(HDC dc, const MapPlacement& placement);

// Forgets the place's day (a new saver window): the next frame computes it.
void ForgetPlaceDay();

#endif

// The options that show more of the sky than the saver's own map: each off
// by default, so that with none set the map is exactly the saver's. They
// live beside the saver's three options in its section of control.ini.
#ifndef LUMATERRA_RENDER_SKY_OPTIONS_H
#define LUMATERRA_RENDER_SKY_OPTIONS_H

#include "win16.h"

// Which hemisphere's view the Moon icon is shaded for.
enum MoonViewChoice : WORD {
  kMoonViewNorth = 0,  // as seen from the northern hemisphere (the default)
  kMoonViewSouth = 1,  // turned as seen from the southern hemisphere
  kMoonViewZone = 2,   // the hemisphere of the user's time zone
};

struct SkyOptions {
  WORD Twilight;   // "Twilight": non-zero draws the civil, nautical and astronomical bands
  WORD MoonView;   // "MoonView": a MoonViewChoice; any other value reads as north
  WORD SunMark;    // "SunMark": non-zero marks the point under the Sun
  WORD MyPlace;    // "MyPlace": non-zero marks the user's place and adds its day line
  // "PlaceLatitude" and "PlaceLongitude": the place in decimal degrees
  // (north and east positive). PlaceGiven is FALSE when both keys are
  // missing: the place is then the time zone's own. A value out of range or
  // not a number turns MyPlace off.
  BOOL PlaceGiven;
  double PlaceLatitude;
  double PlaceLongitude;
};

// The options as last read; all off until then.
extern SkyOptions SkyView;

#endif

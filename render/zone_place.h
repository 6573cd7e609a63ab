// The place of the time zone in force, for what follows the user's zone
// (the Moon's hemisphere): the clock's zone set-up notes it when the zone
// is the host's, from the zone service's LumGetTimeZonePlace, and clears it
// for a TZ that the saver reads by its own rule, which no place goes with.
#ifndef LUMATERRA_RENDER_ZONE_PLACE_H
#define LUMATERRA_RENDER_ZONE_PLACE_H

#include "win16.h"

struct ZonePlaceRecord {
  BOOL known;
  double latitude;   // degrees north
  double longitude;  // degrees east
};

// None until the zone is set up.
extern ZonePlaceRecord ZoneInForcePlace;

#endif

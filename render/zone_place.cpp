/*
 * Defines the single zone-place record that includers share.
 */
#include "render/zone_place.h"

// While known is FALSE, the zeros are no real place.
ZonePlaceRecord ZoneInForcePlace = {FALSE, 0.0, 0.0};

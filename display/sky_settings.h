// Reading the sky options (SkyView) from the saver's section of control.ini
// and writing them back.
#ifndef LUMATERRA_DISPLAY_SKY_SETTINGS_H
#define LUMATERRA_DISPLAY_SKY_SETTINGS_H

#include "render/sky_options.h"
#include "win16.h"

// Reads every sky option with its default (all off, the northern view, the
// zone's place) into SkyView. A MoonView other than 0, 1 or 2 reads as 0; a
// place whose latitude or longitude is missing, out of range or not a
// number leaves MyPlace off.
void ReadSkyOptions();

// Parses decimal degrees ("52.52", "-0.1275", "+13"), at most `limit` in
// size (90 for a latitude, 180 for a longitude). FALSE, with `degrees`
// untouched, for anything else (empty, trailing text, exponents, NaN).
BOOL ParseDegrees(LPCSTR text, double limit, double* degrees);

// Writes the sky options in SkyView to control.ini: the place as decimal
// degrees with four places when PlaceGiven, else its keys removed. FALSE
// when a write failed at once.
BOOL WriteSkyOptions();

#endif

// The saver window's own procedure and the display state it prepares.
#ifndef LUMATERRA_DISPLAY_SAVER_WINDOW_H
#define LUMATERRA_DISPLAY_SAVER_WINDOW_H

#include "win16.h"

// The screen's colour capability: 1 (monochrome), 16 or 256; 0 until the
// saver window computes it.
extern SHORT DisplayClass;

// Height in pixels of one line of the window's default font (character
// height plus external leading); the text line's band above the map.
extern SHORT TextLineHeight;

// DisplayClass for a screen of `bitsPerPixel` in `planes` colour planes.
SHORT DisplayClassOf(int bitsPerPixel, int planes);

#endif

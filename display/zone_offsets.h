// The host zone's offset at an instant, asked of the platform once per
// minute: the text line is drawn every second, and a zone changes its offset
// at most once within any minute.
#ifndef LUMATERRA_DISPLAY_ZONE_OFFSETS_H
#define LUMATERRA_DISPLAY_ZONE_OFFSETS_H

#include "astro/calendar_types.h"

// The host zone at t (UTC when the host cannot say).
LUMZONEOFFSET HostZoneOffsetAt(UtcSeconds t);

// Drops what was kept, for a zone set up anew.
void ForgetZoneOffsets();

#endif

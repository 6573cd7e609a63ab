// The platform's time-zone service, which Windows names otherwise: served
// here from the zone of the Windows settings (platform/windows/time_zone.cpp).
#ifndef LUMATERRA_WINDOWS_ZONE_H
#define LUMATERRA_WINDOWS_ZONE_H

#include <cstdint>

// The records are the platform's own, so both builds read the same fields.
#include "../../../include/win16/zone_types.h"

UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize);
BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset);

#endif

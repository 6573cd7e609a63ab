// KERNEL: the computer's clock in UTC, and the host's time zones.
//
// GetSystemTime is Win32's own call. Win32 has no call that names a zone's
// abbreviation or reads a zone from a TZ value, so the zone service has
// names of the platform's own; the Windows build serves them from the
// zones of the Windows settings.
#ifndef LUMATERRA_WIN16_SYSTEM_TIME_H
#define LUMATERRA_WIN16_SYSTEM_TIME_H

#include <cstdint>

#include "types.h"
#include "zone_types.h"

typedef struct SYSTEMTIME {
  WORD wYear;       // 1601-30827
  WORD wMonth;      // 1-12
  WORD wDayOfWeek;  // 0-6, 0 = Sunday
  WORD wDay;        // 1-31
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

// The present moment in UTC.
void GetSystemTime(LPSYSTEMTIME time);

// Chooses the zone that LumGetTimeZoneOffset answers for: the one a TZ value
// names (nullptr or "": the computer's own zone). Returns a LUM_ZONE_* kind
// and writes the zone's name (the value, or the name of the computer's
// zone) into `name`, at most nameSize - 1 characters; with LUM_ZONE_UNKNOWN
// the zone is UTC.
UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize);

// The zone chosen last at the UTC instant `utcSeconds`; FALSE (and UTC) when
// the host cannot say.
BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset);

#endif

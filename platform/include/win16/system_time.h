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
#include "time_zone.h"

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

#endif

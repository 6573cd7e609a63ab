// The MS-DOS date and time services of the C run-time, which Win32's run-time
// no longer has: the computer's clock as local wall-clock time, read in two
// calls, here from GetLocalTime.
#ifndef LUMATERRA_WINDOWS_DOS_H
#define LUMATERRA_WINDOWS_DOS_H

// The records are the platform's own, so both builds read the same fields.
#include "../../../include/win16/dos_types.h"

inline void _dos_getdate(struct _dosdate_t* date) {
  if (date == nullptr) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  date->day = static_cast<unsigned char>(now.wDay);
  date->month = static_cast<unsigned char>(now.wMonth);
  date->year = now.wYear;
  date->dayofweek = static_cast<unsigned char>(now.wDayOfWeek);
}

inline void _dos_gettime(struct _dostime_t* time) {
  if (time == nullptr) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  time->hour = static_cast<unsigned char>(now.wHour);
  time->minute = static_cast<unsigned char>(now.wMinute);
  time->second = static_cast<unsigned char>(now.wSecond);
  time->hsecond = static_cast<unsigned char>(now.wMilliseconds / 10);
}

#endif

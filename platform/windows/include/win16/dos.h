// The MS-DOS date and time services of the C run-time, which Win32's run-time
// no longer has: the computer's clock as local wall-clock time, read in two
// calls, here from GetLocalTime.
#ifndef LUMATERRA_WINDOWS_DOS_H
#define LUMATERRA_WINDOWS_DOS_H

struct _dosdate_t {
  unsigned char day;        // 1-31
  unsigned char month;      // 1-12
  unsigned int year;        // 1980-2099
  unsigned char dayofweek;  // 0-6, 0 = Sunday
};

struct _dostime_t {
  unsigned char hour;     // 0-23
  unsigned char minute;   // 0-59
  unsigned char second;   // 0-59
  unsigned char hsecond;  // 0-99
};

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

// The records of the MS-DOS date and time services, shared by the
// platform's own run-time and the Windows build's, which fills them from
// GetLocalTime: the program reads the same fields on both.
#ifndef LUMATERRA_WIN16_DOS_TYPES_H
#define LUMATERRA_WIN16_DOS_TYPES_H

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

#endif

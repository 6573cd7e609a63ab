// The MS-DOS date and time services of the C run-time: the computer's clock
// as local wall-clock time, read in two calls.
#ifndef LUMATERRA_WIN16_DOS_H
#define LUMATERRA_WIN16_DOS_H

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

void _dos_getdate(struct _dosdate_t* date);
void _dos_gettime(struct _dostime_t* time);

#endif

// The moment: the computer's clock, the time zone from TZ, and instants
// broken down into calendar fields in UTC and in local time.
#ifndef LUMATERRA_DISPLAY_CLOCK_H
#define LUMATERRA_DISPLAY_CLOCK_H

#include "win16.h"

// An instant as seconds since 1970-01-01 00:00:00 UTC. Kept in 64 bits so
// that the saver runs on past January 2038; the calendar below is exact from
// 1901 to 2099.
typedef std::int64_t UtcSeconds;

// An instant broken down into calendar fields, in this order.
struct TimeFields {
  SHORT second;    // 0-59
  SHORT minute;    // 0-59
  SHORT hour;      // 0-23
  SHORT day;       // 1-31, day of the month
  SHORT month;     // 0-11, 0 is January
  SHORT year;      // years since 1900
  SHORT weekday;   // 0-6, 0 is Sunday
  SHORT yearday;   // 0-365, 0 is 1 January
  SHORT daylight;  // 1 when the fields are local daylight-saving time
};

// The process-wide zone, set up once from TZ. The defaults are "PST8PDT".
struct TimeZoneInfo {
  LONG offset;          // seconds local standard time lies behind UTC (west positive)
  SHORT daylight;       // non-zero: the zone keeps daylight-saving time
  char standardName[4]; // up to three characters
  char daylightName[4]; // up to three characters, may be empty
};

extern TimeZoneInfo ZoneInfo;

// Reads TZ (tzn[+|-]hh[:mm[:ss]][dzn]) into ZoneInfo; a missing or empty TZ
// leaves the defaults. Any value gives a defined zone.
void SetUpTimeZone();

// Sets up the zone if that has not been done yet in this run.
void EnsureTimeZone();

// True when local standard-time fields (year, month, yearday, hour) fall in
// daylight-saving time by the United States rule of their year.
BOOL IsDaylightTime(const TimeFields& standardFields);

// The present instant, from the computer's local clock and the zone.
UtcSeconds CurrentUtcSeconds();

// Calendar fields of an instant in UTC (daylight 0). Instants outside
// 1901-2099 are taken as the nearest end of that range.
TimeFields ToUtcFields(UtcSeconds t);

// Calendar fields of an instant in local time, daylight flag set in summer.
TimeFields ToLocalFields(UtcSeconds t);

#endif

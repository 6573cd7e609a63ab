// An instant and its calendar fields: the two records that the clock hands
// to the text line, the frame composer and the astronomy.
#ifndef LUMATERRA_ASTRO_CALENDAR_TYPES_H
#define LUMATERRA_ASTRO_CALENDAR_TYPES_H

#include "win16.h"

// An instant as seconds since 1970-01-01 00:00:00 UTC. Kept in 64 bits so
// that the saver runs on past January 2038; the calendar is exact from 1901
// to 28 February 2100.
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

#endif

// The moment: the computer's clock, the time zone from TZ, and instants
// broken down into calendar fields in UTC and in local time.
#ifndef LUMATERRA_DISPLAY_CLOCK_H
#define LUMATERRA_DISPLAY_CLOCK_H

#include "astro/calendar_types.h"

// The process-wide zone, set up once from TZ. The defaults are "PST8PDT".
struct TimeZoneInfo {
  LONG offset;          // seconds local standard time lies behind UTC (west positive)
  SHORT daylight;       // non-zero: the zone keeps daylight-saving time
  char standardName[4]; // up to three characters
  char daylightName[4]; // up to three characters, may be empty
};

extern TimeZoneInfo ZoneInfo;

// Where the zone in force comes from. A TZ in the form the time-zone notice
// teaches is read into ZoneInfo and converted by the rule below; every other
// zone is the host's, with its own rules, history and abbreviations.
enum ZoneSource {
  kZoneFromTzForm,    // TZ as tzn[+|-]hh[:mm[:ss]][dzn]: ZoneInfo and the rule below
  kZoneFromDatabase,  // TZ names a zone of the host's database ("Europe/Berlin")
  kZoneFromRules,     // TZ spells out its rules ("CET-1CEST,M3.5.0,M10.5.0/3")
  kZoneOfSystem,      // no TZ: the computer's own zone
  kZoneDefault,       // no TZ and no zone on the computer: ZoneInfo's Pacific default
  kZoneUtcFallback    // a TZ nobody understands: UTC, and a line on standard error
};

extern ZoneSource TimeZoneSource;
// The source's name in the programs' reports ("tz", "database", "rules",
// "system", "default", "utc-fallback").
const char* ZoneSourceName(ZoneSource source);
// The TZ value or the computer zone's name; "UTC" for the fallback.
extern char TimeZoneName[LUM_ZONE_NAME_SIZE];

// Reads TZ. ZoneInfo always receives the reading of the notice's syntax
// (tzn[+|-]hh[:mm[:ss]][dzn]; a missing or empty TZ leaves the defaults);
// TimeZoneSource says which zone is in force. Any value gives a defined zone.
void SetUpTimeZone();

// Sets up the zone if that has not been done yet in this run.
void EnsureTimeZone();

// True when the value is exactly in the notice's form: a name of three
// letters, an offset of hours (and minutes and seconds) and at most a
// daylight name of letters.
BOOL IsTzForm(const char* value);

// The line that says the TZ in force is not understood (the one written on
// standard error when the zone was set up), or "" when it is understood.
const char* UnknownZoneLine();

// False only when no zone is known at all: the Pacific default is in force
// and the time-zone notice says so.
BOOL TimeZoneKnown();

// True when local standard-time fields (year, month, yearday, hour) fall in
// daylight-saving time by the United States rule of their year.
BOOL IsDaylightTime(const TimeFields& standardFields);

// The present instant, from the computer's UTC clock: a reading of local
// time could not tell apart the two passes of the hour that repeats when
// daylight time ends.
UtcSeconds CurrentUtcSeconds();

// Calendar fields of an instant in UTC (daylight 0). Instants outside
// 1901-01-01 to 2100-02-28, where every fourth year is a leap year, are
// taken as the nearest end of that range.
TimeFields ToUtcFields(UtcSeconds t);

// Calendar fields of an instant in local time, daylight flag set in summer.
TimeFields ToLocalFields(UtcSeconds t);

// The zone at an instant: its offset east of UTC in seconds, whether
// daylight time is in force, and its name as the text line shows it.
struct ZoneFacts {
  LONG utcOffset;
  BOOL daylight;
  char abbreviation[LUM_ZONE_ABBREVIATION_SIZE];
};
ZoneFacts ZoneFactsAt(UtcSeconds t);

// The zone's name for local fields that ToLocalFields gave last: ZoneInfo's
// standard or daylight name for the notice's form and the default, else the
// host's abbreviation ("CEST", "+0530").
const char* ZoneNameOf(const TimeFields& local);

#endif

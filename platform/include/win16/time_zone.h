// The host's time-zone service, which Windows names otherwise: shared by the
// platform's own layer (the C library's zone database) and the Windows
// build's (the zones of the Windows settings), so the program reads the same
// calls and fields on both.
#ifndef LUMATERRA_WIN16_TIME_ZONE_H
#define LUMATERRA_WIN16_TIME_ZONE_H

#include <cstdint>

// What LumOpenTimeZone found.
#define LUM_ZONE_UNKNOWN 0   // no zone: the value is not understood, or the computer has none
#define LUM_ZONE_DATABASE 1  // the value names a zone of the host's database, or a zone file
#define LUM_ZONE_RULES 2     // the value spells out the zone's rules (the POSIX form)
#define LUM_ZONE_SYSTEM 3    // no value: the computer's own zone

#define LUM_ZONE_NAME_SIZE 64
#define LUM_ZONE_ABBREVIATION_SIZE 16

// The zone at one instant.
typedef struct LUMZONEOFFSET {
  LONG bias;      // seconds local time lies behind UTC: positive west of Greenwich
  BOOL daylight;  // daylight-saving time is in force
  CHAR abbreviation[LUM_ZONE_ABBREVIATION_SIZE];  // as the host names it, "CET" or "+0530"
} LUMZONEOFFSET;

// Chooses the zone that LumGetTimeZoneOffset answers for: the one a TZ value
// names (nullptr or "": the computer's own zone). Returns a LUM_ZONE_* kind
// and writes the zone's name (the value, or the name of the computer's
// zone) into `name`, at most nameSize - 1 characters; with LUM_ZONE_UNKNOWN
// the zone is UTC.
UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize);

// The zone chosen last at the UTC instant `utcSeconds`; FALSE (and UTC) when
// the host cannot say.
BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset);

// The place the zone chosen last is named for, in degrees north and east
// (the time-zone database's zone1970.tab; on Windows, the database zone
// that the Windows zone maps to). FALSE, with both untouched, when the zone
// has no such place (a POSIX rule, UTC, an unknown zone).
BOOL LumGetTimeZonePlace(double* latitude, double* longitude);

#endif

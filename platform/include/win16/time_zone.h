// The records of the host's time-zone service, shared by the platform's own
// layer (the C library's zone database) and the Windows build's (the zones
// of the Windows settings): the program reads the same fields on both.
#ifndef LUMATERRA_WIN16_ZONE_TYPES_H
#define LUMATERRA_WIN16_ZONE_TYPES_H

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

#endif

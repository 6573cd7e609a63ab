// The Windows calls that tell the zone of the computer's settings, taken
// through pointers so that a test program can give the saver what a
// Windows machine gives and Wine cannot be made to: "Adjust for daylight
// saving time automatically" switched off, or a zone of chosen rules
// without a key name. The saver itself never changes them.
#ifndef LUMATERRA_WINDOWS_ZONE_CALLS_H
#define LUMATERRA_WINDOWS_ZONE_CALLS_H

struct LumZoneCalls {
  DWORD(WINAPI* getDynamicTimeZoneInformation)(PDYNAMIC_TIME_ZONE_INFORMATION zone);
  DWORD(WINAPI* getTimeZoneInformation)(LPTIME_ZONE_INFORMATION zone);
};

// Windows' own GetDynamicTimeZoneInformation and GetTimeZoneInformation.
extern LumZoneCalls LumSystemZoneCalls;

// The key name of the Windows zone whose rules the zone LumOpenTimeZone
// chose last is kept by ("Romance Standard Time"); empty when it has none.
const wchar_t* LumOpenZoneKey();

#endif

// The zone of the Windows settings, year by year: Windows keeps each zone's
// rules for every year it knows (dynamic daylight time), so an instant of
// 2006 is converted by the rules of 2006, not by this year's. Windows names
// its zones by long names only; the abbreviations are those of the
// time-zone database's zone for each Windows zone (CLDR's mapping, made into
// a table when the program is built), and where none is known the offset
// as the database writes it ("+0530", "-03"). The same table lets TZ name a
// zone of the database, which Windows then keeps by its own rules.
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "win16.h"

namespace {

struct ZoneNames {
  const wchar_t* key;
  const char* database;
  const char* standard;
  const char* daylight;
};

const ZoneNames kZoneNames[] = {
#include "zone_names.inc"
    {nullptr, nullptr, nullptr, nullptr},
};

DYNAMIC_TIME_ZONE_INFORMATION Zone;
bool ZoneOpen = false;

const ZoneNames* NamesOf(const wchar_t* key) {
  for (const ZoneNames* z = kZoneNames; z->key != nullptr; ++z) {
    if (std::wcscmp(z->key, key) == 0) return z;
  }
  return nullptr;
}

void Narrow(const wchar_t* wide, LPSTR out, int size) {
  if (out == nullptr || size <= 0) return;
  int n = 0;
  for (; wide[n] != L'\0' && n < size - 1; ++n) out[n] = wide[n] < 0x80 ? static_cast<char>(wide[n]) : '?';
  out[n] = '\0';
}

// Seconds since 1970 of a SYSTEMTIME, through the FILETIME count of 100 ns
// since 1601.
std::int64_t SecondsOf(const SYSTEMTIME& time) {
  FILETIME file;
  if (!SystemTimeToFileTime(&time, &file)) return 0;
  const std::int64_t ticks = (static_cast<std::int64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  return ticks / 10000000 - 11644473600LL;
}

bool SystemTimeOf(std::int64_t seconds, SYSTEMTIME& time) {
  const std::int64_t ticks = (seconds + 11644473600LL) * 10000000;
  FILETIME file;
  file.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  file.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return FileTimeToSystemTime(&file, &time) != FALSE;
}

// The database's name for a zone it has no letters for: +05, +0530.
void OffsetName(LONG bias, char* out) {
  const LONG east = -bias;
  const LONG minutes = (east < 0 ? -east : east) / 60;
  if (minutes % 60 == 0) {
    std::snprintf(out, LUM_ZONE_ABBREVIATION_SIZE, "%c%02ld", east < 0 ? '-' : '+', static_cast<long>(minutes / 60));
  } else {
    std::snprintf(out, LUM_ZONE_ABBREVIATION_SIZE, "%c%02ld%02ld", east < 0 ? '-' : '+',
                  static_cast<long>(minutes / 60), static_cast<long>(minutes % 60));
  }
}

// The Windows zone that stands for a zone of the database ("Europe/Berlin"
// or ":Europe/Berlin"), among the zones this Windows knows.
bool OpenDatabaseZone(LPCSTR tz) {
  if (*tz == ':') ++tz;
  const ZoneNames* names = nullptr;
  for (const ZoneNames* z = kZoneNames; z->key != nullptr && names == nullptr; ++z) {
    if (std::strcmp(z->database, tz) == 0) names = z;
  }
  if (names == nullptr) return false;
  // Found at run time: Windows has listed its zones so only since Windows 8,
  // and the saver links against nothing but the core system libraries.
  typedef DWORD(WINAPI * EnumZones)(DWORD, PDYNAMIC_TIME_ZONE_INFORMATION);
  HMODULE advapi = LoadLibraryA("advapi32.dll");
  const FARPROC entry = advapi == nullptr ? nullptr : GetProcAddress(advapi, "EnumDynamicTimeZoneInformation");
  const EnumZones enumZones = reinterpret_cast<EnumZones>(reinterpret_cast<void*>(entry));
  if (enumZones == nullptr) return false;
  for (DWORD index = 0; enumZones(index, &Zone) == ERROR_SUCCESS; ++index) {
    if (std::wcscmp(Zone.TimeZoneKeyName, names->key) == 0) return true;
  }
  return false;
}

}  // namespace

UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize) {
  const bool given = tz != nullptr && *tz != '\0';
  ZoneOpen = given ? OpenDatabaseZone(tz) : GetDynamicTimeZoneInformation(&Zone) != TIME_ZONE_ID_INVALID;
  if (!ZoneOpen) {
    Narrow(L"UTC", name, nameSize);
    return LUM_ZONE_UNKNOWN;
  }
  if (given) {
    std::snprintf(name, static_cast<std::size_t>(nameSize), "%s", tz);
    return LUM_ZONE_DATABASE;
  }
  Narrow(Zone.TimeZoneKeyName[0] != L'\0' ? Zone.TimeZoneKeyName : Zone.StandardName, name, nameSize);
  return LUM_ZONE_SYSTEM;
}

BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset) {
  if (offset == nullptr) return FALSE;
  *offset = LUMZONEOFFSET{0, FALSE, "UTC"};
  SYSTEMTIME utc, local;
  TIME_ZONE_INFORMATION year;
  if (!ZoneOpen || !SystemTimeOf(utcSeconds, utc) || !GetTimeZoneInformationForYear(utc.wYear, &Zone, &year) ||
      !SystemTimeToTzSpecificLocalTime(&year, &utc, &local)) {
    return FALSE;
  }
  offset->bias = static_cast<LONG>(utcSeconds - SecondsOf(local));
  offset->daylight = year.DaylightDate.wMonth != 0 && year.DaylightBias != year.StandardBias &&
                     offset->bias == (year.Bias + year.DaylightBias) * 60;
  const ZoneNames* names = NamesOf(Zone.TimeZoneKeyName);
  const char* letters = names == nullptr ? nullptr : (offset->daylight ? names->daylight : names->standard);
  if (letters != nullptr && *letters != '\0') {
    std::snprintf(offset->abbreviation, LUM_ZONE_ABBREVIATION_SIZE, "%s", letters);
  } else {
    OffsetName(offset->bias, offset->abbreviation);
  }
  return TRUE;
}

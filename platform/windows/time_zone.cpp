// The zone of the Windows settings, year by year: Windows keeps each zone's
// rules for every year it knows (dynamic daylight time), so an instant of
// 2006 is converted by the rules of 2006, not by this year's. Windows names
// its zones by long names only; the abbreviations are those of the
// time-zone database's zone for each Windows zone (CLDR's mapping, made into
// a table when the program is built), and where none is known the offset
// as the database writes it ("+0530", "-03"). The same table lets TZ name
// any zone of the database that CLDR maps, which Windows then keeps by the
// rules of its Windows zone and the saver names by that zone's own
// abbreviations.
//
// Two settings of a Windows machine change that. A zone Windows gives
// without a key name (it has done so for zones whose rules it matched to
// none of its own) has no rules by year: its bias and changeover dates, the
// same every year, are those of GetTimeZoneInformation. And with "Adjust for
// daylight saving time automatically" switched off (DynamicDaylightTimeDisabled)
// the clock keeps standard time all year, and so does the saver.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "win16.h"
#include "win16/zone_calls.h"

LumZoneCalls LumSystemZoneCalls = {GetDynamicTimeZoneInformation, GetTimeZoneInformation};

namespace {

struct ZoneNames {
  const char* database;
  const wchar_t* key;
  const char* standard;
  const char* daylight;
  bool main;  // the Windows zone's main database zone (CLDR's territory 001)
};

const ZoneNames kZoneNames[] = {
#include "zone_names.inc"
    {nullptr, nullptr, nullptr, nullptr, false},
};

// How the open zone's rules are had.
enum class Rules {
  kNone,    // no zone: UTC
  kByYear,  // the Windows zone of Zone's key name, year by year
  kFixed,   // FixedRules, the same every year
};

DYNAMIC_TIME_ZONE_INFORMATION Zone;
TIME_ZONE_INFORMATION FixedRules;
Rules OpenRules = Rules::kNone;
bool DaylightSwitchedOff = false;
const ZoneNames* OpenNames = nullptr;

const ZoneNames* MainNamesOf(const wchar_t* key) {
  for (const ZoneNames* z = kZoneNames; z->key != nullptr; ++z) {
    if (z->main && std::wcscmp(z->key, key) == 0) return z;
  }
  return nullptr;
}

const ZoneNames* NamesOfDatabaseZone(LPCSTR name) {
  for (const ZoneNames* z = kZoneNames; z->key != nullptr; ++z) {
    if (std::strcmp(z->database, name) == 0) return z;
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
void OffsetName(LONG bias, char* out, std::size_t size) {
  const LONG east = -bias;
  const LONG minutes = (east < 0 ? -east : east) / 60;
  if (minutes % 60 == 0) {
    std::snprintf(out, size, "%c%02ld", east < 0 ? '-' : '+', static_cast<long>(minutes / 60));
  } else {
    std::snprintf(out, size, "%c%02ld%02ld", east < 0 ? '-' : '+', static_cast<long>(minutes / 60),
                  static_cast<long>(minutes % 60));
  }
}

// The zones this Windows knows, listed once: Windows lists them one by one,
// each from the registry.
const std::vector<DYNAMIC_TIME_ZONE_INFORMATION>& WindowsZones() {
  static std::vector<DYNAMIC_TIME_ZONE_INFORMATION> zones;
  static bool listed = false;
  if (listed) return zones;
  listed = true;
  // Found at run time: Windows has listed its zones so only since Windows 8,
  // and the saver links against nothing but the core system libraries.
  typedef DWORD(WINAPI * EnumZones)(DWORD, PDYNAMIC_TIME_ZONE_INFORMATION);
  HMODULE advapi = LoadLibraryA("advapi32.dll");
  const FARPROC entry = advapi == nullptr ? nullptr : GetProcAddress(advapi, "EnumDynamicTimeZoneInformation");
  const EnumZones enumZones = reinterpret_cast<EnumZones>(reinterpret_cast<void*>(entry));
  if (enumZones == nullptr) return zones;
  DYNAMIC_TIME_ZONE_INFORMATION zone;
  for (DWORD index = 0; enumZones(index, &zone) == ERROR_SUCCESS; ++index) zones.push_back(zone);
  return zones;
}

// The Windows zone that stands for a zone of the database ("Europe/Madrid"
// or ":Europe/Madrid"), among the zones this Windows knows.
bool OpenDatabaseZone(LPCSTR tz) {
  if (*tz == ':') ++tz;
  const ZoneNames* names = NamesOfDatabaseZone(tz);
  if (names == nullptr) return false;
  for (const DYNAMIC_TIME_ZONE_INFORMATION& zone : WindowsZones()) {
    if (std::wcscmp(zone.TimeZoneKeyName, names->key) == 0) {
      Zone = zone;
      OpenNames = names;
      // The switch is the computer's, for its own zone; a zone TZ names
      // keeps its rules.
      Zone.DynamicDaylightTimeDisabled = FALSE;
      return true;
    }
  }
  return false;
}

// The zone of the Windows settings; its name in `name`.
bool OpenSystemZone(LPSTR name, int nameSize) {
  if (LumSystemZoneCalls.getDynamicTimeZoneInformation(&Zone) == TIME_ZONE_ID_INVALID) return false;
  DaylightSwitchedOff = Zone.DynamicDaylightTimeDisabled != FALSE;
  if (Zone.TimeZoneKeyName[0] != L'\0') {
    OpenRules = Rules::kByYear;
    OpenNames = MainNamesOf(Zone.TimeZoneKeyName);
    Narrow(Zone.TimeZoneKeyName, name, nameSize);
    return true;
  }
  if (LumSystemZoneCalls.getTimeZoneInformation(&FixedRules) == TIME_ZONE_ID_INVALID) return false;
  OpenRules = Rules::kFixed;
  if (FixedRules.StandardName[0] != L'\0') {
    Narrow(FixedRules.StandardName, name, nameSize);
  } else if (name != nullptr && nameSize > 0) {
    OffsetName((FixedRules.Bias + FixedRules.StandardBias) * 60, name, static_cast<std::size_t>(nameSize));
  }
  return true;
}

// The zone record's own rules, those of the year it was read in.
TIME_ZONE_INFORMATION RulesOfRecord(const DYNAMIC_TIME_ZONE_INFORMATION& zone) {
  TIME_ZONE_INFORMATION rules = {};
  rules.Bias = zone.Bias;
  std::memcpy(rules.StandardName, zone.StandardName, sizeof rules.StandardName);
  rules.StandardDate = zone.StandardDate;
  rules.StandardBias = zone.StandardBias;
  std::memcpy(rules.DaylightName, zone.DaylightName, sizeof rules.DaylightName);
  rules.DaylightDate = zone.DaylightDate;
  rules.DaylightBias = zone.DaylightBias;
  return rules;
}

// The rules of the open zone for the year of `utc`; a year Windows has no
// rules for takes those of the zone's record.
bool RulesFor(const SYSTEMTIME& utc, TIME_ZONE_INFORMATION& rules) {
  switch (OpenRules) {
    case Rules::kFixed:
      rules = FixedRules;
      return true;
    case Rules::kByYear:
      if (!GetTimeZoneInformationForYear(utc.wYear, &Zone, &rules)) rules = RulesOfRecord(Zone);
      return true;
    case Rules::kNone:
      break;
  }
  return false;
}

}  // namespace

UINT LumOpenTimeZone(LPCSTR tz, LPSTR name, int nameSize) {
  const bool given = tz != nullptr && *tz != '\0';
  OpenRules = Rules::kNone;
  OpenNames = nullptr;
  DaylightSwitchedOff = false;
  if (given && OpenDatabaseZone(tz)) {
    OpenRules = Rules::kByYear;
    std::snprintf(name, static_cast<std::size_t>(nameSize), "%s", tz);
    return LUM_ZONE_DATABASE;
  }
  if (!given && OpenSystemZone(name, nameSize)) return LUM_ZONE_SYSTEM;
  OpenRules = Rules::kNone;
  Narrow(L"UTC", name, nameSize);
  return LUM_ZONE_UNKNOWN;
}

const wchar_t* LumOpenZoneKey() { return OpenRules == Rules::kByYear ? Zone.TimeZoneKeyName : L""; }

BOOL LumGetTimeZoneOffset(std::int64_t utcSeconds, LUMZONEOFFSET* offset) {
  if (offset == nullptr) return FALSE;
  *offset = LUMZONEOFFSET{0, FALSE, "UTC"};
  SYSTEMTIME utc, local;
  TIME_ZONE_INFORMATION year;
  if (!SystemTimeOf(utcSeconds, utc) || !RulesFor(utc, year)) return FALSE;
  if (DaylightSwitchedOff) {
    offset->bias = (year.Bias + year.StandardBias) * 60;
  } else {
    if (!SystemTimeToTzSpecificLocalTime(&year, &utc, &local)) return FALSE;
    offset->bias = static_cast<LONG>(utcSeconds - SecondsOf(local));
    offset->daylight = year.DaylightDate.wMonth != 0 && year.DaylightBias != year.StandardBias &&
                       offset->bias == (year.Bias + year.DaylightBias) * 60;
  }
  const char* letters = OpenNames == nullptr ? nullptr : (offset->daylight ? OpenNames->daylight : OpenNames->standard);
  if (letters != nullptr && *letters != '\0') {
    std::snprintf(offset->abbreviation, LUM_ZONE_ABBREVIATION_SIZE, "%s", letters);
  } else {
    OffsetName(offset->bias, offset->abbreviation, LUM_ZONE_ABBREVIATION_SIZE);
  }
  return TRUE;
}

namespace {

struct ZonePlace {
  const char* database;
  double latitude;
  double longitude;
};

const ZonePlace kZonePlaces[] = {
#include "zone_places.inc"
    {nullptr, 0.0, 0.0},
};

}  // namespace

// The open zone's database zone (CLDR's main zone for a Windows zone of the
// settings, the zone itself for one TZ names) and that zone's place.
BOOL LumGetTimeZonePlace(double* latitude, double* longitude) {
  if (OpenNames == nullptr) return FALSE;
  for (const ZonePlace* p = kZonePlaces; p->database != nullptr; ++p) {
    if (std::strcmp(p->database, OpenNames->database) != 0) continue;
    if (latitude != nullptr) *latitude = p->latitude;
    if (longitude != nullptr) *longitude = p->longitude;
    return TRUE;
  }
  return FALSE;
}

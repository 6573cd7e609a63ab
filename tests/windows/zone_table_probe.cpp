// lum_zone_table.exe: the saver's zone, as the Windows build reads it, for
// zones named by TZ and for zones of the Windows settings that a test gives
// through the build's zone calls (win16/zone_calls.h), at given instants.
//
//   lum_zone_table.exe names INSTANT[,INSTANT...] NAME...
//       each NAME as TZ (blanks and tabs kept as given)
//   lum_zone_table.exe system INSTANT[,INSTANT...]
//       the zone of the Windows settings, as Windows gives it
//   lum_zone_table.exe no-key-name KEY INSTANT[,INSTANT...]
//       the Windows zone KEY as Windows gives a zone without a key name:
//       GetDynamicTimeZoneInformation with an empty key (and names), and
//       GetTimeZoneInformation with the zone's rules of the record
//   lum_zone_table.exe places NAME...
//       each NAME as TZ ("system" for the zone of the Windows settings): one
//       line NAME|LATITUDE|LONGITUDE, or NAME|none, of the zone's place as
//       the saver notes it
//   lum_zone_table.exe daylight-off KEY INSTANT[,INSTANT...]
//       the Windows zone KEY with "Adjust for daylight saving time
//       automatically" switched off (DynamicDaylightTimeDisabled)
//
// INSTANT is seconds since 1970 in UTC. One line for each zone and instant:
//
//   NAME|INSTANT|SOURCE|KEY|UTC_OFFSET|DAYLIGHT|ABBREVIATION|LOCAL
//
// SOURCE as lumsnap's JSON names it (tz, database, system, default,
// utc-fallback), KEY the Windows zone the saver keeps ("" for none),
// UTC_OFFSET in seconds east of UTC, DAYLIGHT 0 or 1, ABBREVIATION the
// text line's zone name, LOCAL the local time as YYYY-MM-DDTHH:MM:SS.
// Exit code 2 for a wrong command line, 3 when KEY is no zone of this
// Windows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "display/clock.h"
#include "render/zone_place.h"
#include "win16.h"
#include "win16/zone_calls.h"

namespace {

std::vector<UtcSeconds> Instants(const char* list) {
  std::vector<UtcSeconds> instants;
  for (const char* p = list; *p != '\0';) {
    char* end = nullptr;
    instants.push_back(std::strtoll(p, &end, 10));
    if (end == p) return {};
    p = *end == ',' ? end + 1 : end;
  }
  return instants;
}

void Report(const char* name, const std::vector<UtcSeconds>& instants) {
  for (const UtcSeconds t : instants) {
    const ZoneFacts facts = ZoneFactsAt(t);
    const TimeFields local = ToLocalFields(t);
    // Only a zone of the host is kept by a Windows zone.
    const bool windowsZone = TimeZoneSource == kZoneFromDatabase || TimeZoneSource == kZoneOfSystem;
    std::printf("%s|%lld|%s|%ls|%ld|%d|%s|%04d-%02d-%02dT%02d:%02d:%02d\n", name, static_cast<long long>(t),
                ZoneSourceName(TimeZoneSource), windowsZone ? LumOpenZoneKey() : L"", static_cast<long>(facts.utcOffset),
                facts.daylight ? 1 : 0, facts.abbreviation, local.year + 1900, local.month + 1, local.day, local.hour,
                local.minute, local.second);
  }
}

// The Windows zone the test gives, as EnumDynamicTimeZoneInformation lists it.
DYNAMIC_TIME_ZONE_INFORMATION Given;

bool FindZone(const char* key) {
  typedef DWORD(WINAPI * EnumZones)(DWORD, PDYNAMIC_TIME_ZONE_INFORMATION);
  const EnumZones enumZones = reinterpret_cast<EnumZones>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("advapi32.dll"), "EnumDynamicTimeZoneInformation")));
  if (enumZones == nullptr) return false;
  std::wstring wide(key, key + std::strlen(key));
  for (DWORD index = 0; enumZones(index, &Given) == ERROR_SUCCESS; ++index) {
    if (wide == Given.TimeZoneKeyName) return true;
  }
  return false;
}

DWORD WINAPI DynamicWithoutKeyName(PDYNAMIC_TIME_ZONE_INFORMATION zone) {
  *zone = Given;
  zone->TimeZoneKeyName[0] = L'\0';
  zone->StandardName[0] = L'\0';
  zone->DaylightName[0] = L'\0';
  return TIME_ZONE_ID_UNKNOWN;
}

DWORD WINAPI StaticOfGiven(LPTIME_ZONE_INFORMATION zone) {
  *zone = TIME_ZONE_INFORMATION{};
  zone->Bias = Given.Bias;
  zone->StandardDate = Given.StandardDate;
  zone->StandardBias = Given.StandardBias;
  zone->DaylightDate = Given.DaylightDate;
  zone->DaylightBias = Given.DaylightBias;
  return TIME_ZONE_ID_UNKNOWN;
}

DWORD WINAPI DynamicWithDaylightOff(PDYNAMIC_TIME_ZONE_INFORMATION zone) {
  *zone = Given;
  zone->DynamicDaylightTimeDisabled = TRUE;
  return TIME_ZONE_ID_UNKNOWN;
}

int SystemZone(const char* label, const std::vector<UtcSeconds>& instants) {
  _putenv("TZ=");
  SetUpTimeZone();
  Report(label, instants);
  return 0;
}

int Places(int count, char** names) {
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(names[i], "system") == 0) {
      _putenv("TZ=");
    } else {
      _putenv_s("TZ", names[i]);
    }
    SetUpTimeZone();
    if (ZoneInForcePlace.known) {
      std::printf("%s|%.4f|%.4f\n", names[i], ZoneInForcePlace.latitude, ZoneInForcePlace.longitude);
    } else {
      std::printf("%s|none\n", names[i]);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "places") return Places(argc - 2, argv + 2);
  if (mode == "names") {
    const std::vector<UtcSeconds> instants = Instants(argv[2]);
    if (instants.empty()) return 2;
    for (int i = 3; i < argc; ++i) {
      _putenv_s("TZ", argv[i]);
      SetUpTimeZone();
      Report(argv[i], instants);
    }
    return 0;
  }
  if (mode == "system") {
    const std::vector<UtcSeconds> instants = Instants(argv[2]);
    return instants.empty() ? 2 : SystemZone("system", instants);
  }
  if (argc != 4 || (mode != "no-key-name" && mode != "daylight-off")) return 2;
  const std::vector<UtcSeconds> instants = Instants(argv[3]);
  if (instants.empty()) return 2;
  if (!FindZone(argv[2])) return 3;
  if (mode == "no-key-name") {
    LumSystemZoneCalls = {DynamicWithoutKeyName, StaticOfGiven};
  } else {
    LumSystemZoneCalls.getDynamicTimeZoneInformation = DynamicWithDaylightOff;
  }
  return SystemZone(argv[2], instants);
}

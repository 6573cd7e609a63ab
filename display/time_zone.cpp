// Reading TZ. A value in the syntax taught by the time-zone notice is parsed
// exactly as far as that syntax goes (whatever follows the offset names
// daylight time) and converted by the saver's own rule; any other value, and
// no value, is a zone of the host.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/clock.h"
#include "display/zone_offsets.h"
#include "render/zone_place.h"

TimeZoneInfo ZoneInfo = {28800, 1, "PST", "PDT"};
ZoneSource TimeZoneSource = kZoneDefault;

const char* ZoneSourceName(ZoneSource source) {
  switch (source) {
    case kZoneFromTzForm: return "tz";
    case kZoneFromDatabase: return "database";
    case kZoneFromRules: return "rules";
    case kZoneOfSystem: return "system";
    case kZoneDefault: return "default";
    case kZoneUtcFallback: return "utc-fallback";
  }
  return "unknown";
}

char TimeZoneName[LUM_ZONE_NAME_SIZE] = "PST8PDT";

static bool ZoneSetUp = false;

void EnsureTimeZone() {
  if (!ZoneSetUp) SetUpTimeZone();
}

namespace {

// The largest hour, minute or second count that is read; longer digit runs
// still belong to the number but do not raise it, so no value overflows.
const LONG kNumberCeiling = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number as the C run-time's atoi does (leading blanks and
// tabs, one sign, digits up to the first non-digit; none read as 0), but
// saturating at kNumberCeiling instead of overflowing.
LONG ReadNumber(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = (*p == '-');
    ++p;
  }
  LONG n = 0;
  for (; IsDigit(*p); ++p) {
    n = n * 10 + (*p - '0');
    if (n > kNumberCeiling) n = kNumberCeiling;
  }
  return negative ? -n : n;
}

void CopyName(char* out, const char* from) {
  std::size_t n = 0;
  while (n < 3 && from[n] != '\0') {
    out[n] = from[n];
    ++n;
  }
  out[n] = '\0';
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One or two digits, their value at most `most`.
bool ReadField(const char*& p, int most) {
  int value = 0, digits = 0;
  for (; digits < 2 && IsDigit(*p); ++digits) value = value * 10 + (*p++ - '0');
  return digits > 0 && !IsDigit(*p) && value <= most;
}

// Reads the value by the notice's syntax into ZoneInfo.
void ReadTzForm(const char* value) {
  CopyName(ZoneInfo.standardName, value);
  // A name shorter than three characters ends the value: the zone is then
  // that name at offset 0 without daylight time.
  const char* p = value + std::strlen(ZoneInfo.standardName);

  const bool east = (*p == '-');
  if (east) ++p;

  LONG offset = ReadNumber(p) * 3600;
  while (*p == '+' || IsDigit(*p)) ++p;
  if (*p == ':') {
    ++p;
    offset += ReadNumber(p) * 60;
    while (IsDigit(*p)) ++p;
    if (*p == ':') {
      ++p;
      offset += ReadNumber(p);
      while (IsDigit(*p)) ++p;
    }
  }
  ZoneInfo.offset = east ? -offset : offset;

  ZoneInfo.daylight = (*p != '\0') ? 1 : 0;
  if (ZoneInfo.daylight) {
    CopyName(ZoneInfo.daylightName, p);
  } else {
    ZoneInfo.daylightName[0] = '\0';
  }
}

void CopyZoneName(const char* name) {
  const std::size_t n = std::min(std::strlen(name), sizeof TimeZoneName - 1);
  std::memcpy(TimeZoneName, name, n);
  TimeZoneName[n] = '\0';
}

// The value as it can be shown on one line: bytes outside printable ASCII
// as \xNN, and a long value cut.
void Printable(const char* value, char* out, std::size_t size) {
  const std::size_t kShown = 60;
  std::size_t n = 0, i = 0;
  for (; value[i] != '\0' && i < kShown && n + 5 < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out[n++] = static_cast<char>(c);
    } else {
      n += static_cast<std::size_t>(std::snprintf(out + n, size - n, "\\x%02X", c));
    }
  }
  if (value[i] != '\0' && n + 4 < size) {
    std::memcpy(out + n, "...", 3);
    n += 3;
  }
  out[n] = '\0';
}

// The program's name as its other messages begin with it: its file's name
// without the folder or the extension ("lumsave", "lumsnap", "LUMSAVE").
void ProgramName(char* out, std::size_t size) {
  char path[512];
  const DWORD length = GetModuleFileName(nullptr, path, sizeof path);
  path[std::min<std::size_t>(length, sizeof path - 1)] = '\0';
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') name = p + 1;
  }
  const char* dot = std::strrchr(name, '.');
  const std::size_t n = std::min<std::size_t>(dot != nullptr ? dot - name : std::strlen(name), size - 1);
  std::memcpy(out, name, n);
  out[n] = '\0';
  if (n == 0) std::snprintf(out, size, "lumaterra");
}

// The line that says TZ was not understood; empty while it was.
char UnknownZoneText[256] = "";

// Says once per value, on standard error, that TZ was not understood.
void ReportUnknownZone(const char* value) {
  static char reported[128] = "";
  char shown[sizeof reported];
  Printable(value, shown, sizeof shown);
  char program[64];
  ProgramName(program, sizeof program);
  std::snprintf(UnknownZoneText, sizeof UnknownZoneText,
                "%s: TZ=\"%s\" is no time zone this computer knows; the clock shows UTC", program, shown);
  if (std::strcmp(shown, reported) == 0) return;
  std::strcpy(reported, shown);
  std::fprintf(stderr, "%s\n", UnknownZoneText);
}

// TZ's value without the blanks and tabs that end it: a batch file's
// "set TZ=EST5EDT && LUMSAVE.SCR /s" gives "EST5EDT ", which means EST5EDT.
// A value that ends in none is returned as it is; one that does is copied
// into `buffer`, cut to its size (no zone's name or rule is that long).
const char* WithoutTrailingBlanks(const char* value, char* buffer, std::size_t size) {
  std::size_t n = std::strlen(value);
  if (n == 0 || (value[n - 1] != ' ' && value[n - 1] != '\t')) return value;
  while (n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t')) --n;
  n = std::min(n, size - 1);
  std::memcpy(buffer, value, n);
  buffer[n] = '\0';
  return buffer;
}

}  // namespace

BOOL IsTzForm(const char* p) {
  if (p == nullptr) return FALSE;
  for (int i = 0; i < 3; ++i) {
    if (!IsLetter(*p++)) return FALSE;
  }
  if (*p == '+' || *p == '-') ++p;
  if (!ReadField(p, 24)) return FALSE;
  for (int part = 0; part < 2 && *p == ':'; ++part) {
    ++p;
    if (!ReadField(p, 59)) return FALSE;
  }
  if (*p == '\0') return TRUE;
  int letters = 0;
  for (; IsLetter(*p); ++p) ++letters;
  return letters >= 3 && *p == '\0';
}

BOOL TimeZoneKnown() {
  EnsureTimeZone();
  return TimeZoneSource != kZoneDefault;
}

const char* UnknownZoneLine() {
  EnsureTimeZone();
  return UnknownZoneText;
}

namespace {

void ChooseTimeZone() {
  UnknownZoneText[0] = '\0';
  ForgetZoneOffsets();
  ZoneInfo = TimeZoneInfo{28800, 1, "PST", "PDT"};
  static char trimmed[1025];
  const char* raw = std::getenv("TZ");
  const char* value = raw == nullptr ? nullptr : WithoutTrailingBlanks(raw, trimmed, sizeof trimmed);
  const bool given = value != nullptr && *value != '\0';
  if (given) ReadTzForm(value);
  if (given && IsTzForm(value)) {
    TimeZoneSource = kZoneFromTzForm;
    CopyZoneName(value);
    return;
  }
  switch (LumOpenTimeZone(given ? value : nullptr, TimeZoneName, sizeof TimeZoneName)) {
    case LUM_ZONE_DATABASE: TimeZoneSource = kZoneFromDatabase; return;
    case LUM_ZONE_RULES: TimeZoneSource = kZoneFromRules; return;
    case LUM_ZONE_SYSTEM: TimeZoneSource = kZoneOfSystem; return;
    default: break;
  }
  if (given) {
    TimeZoneSource = kZoneUtcFallback;
    CopyZoneName("UTC");
    ReportUnknownZone(value);
  } else {
    TimeZoneSource = kZoneDefault;
    CopyZoneName("PST8PDT");
  }
}

// Only a zone the host's zone service opened (one of its database, or the
// computer's own) can name its place: the service's is that of the zone it
// opened last, and the notice's form, the Pacific default and the fallback
// to UTC are the saver's own and name none.
void NoteZonePlace() {
  ZoneInForcePlace = ZonePlaceRecord{FALSE, 0.0, 0.0};
  if (TimeZoneSource != kZoneFromDatabase && TimeZoneSource != kZoneOfSystem) return;
  double latitude = 0, longitude = 0;
  if (!LumGetTimeZonePlace(&latitude, &longitude)) return;
  if (!(std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0)) return;
  ZoneInForcePlace = ZonePlaceRecord{TRUE, latitude, longitude};
}

}  // namespace

void SetUpTimeZone() {
  ZoneSetUp = true;
  ChooseTimeZone();
  NoteZonePlace();
}

// Reading TZ. The value is parsed exactly as far as the syntax taught by the
// time-zone notice goes; whatever follows the offset names daylight time.
#include <cstdlib>
#include <cstring>

#include "display/clock.h"

TimeZoneInfo ZoneInfo = {28800, 1, "PST", "PDT"};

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

}  // namespace

void SetUpTimeZone() {
  ZoneSetUp = true;
  ZoneInfo = TimeZoneInfo{28800, 1, "PST", "PDT"};
  const char* value = std::getenv("TZ");
  if (value == nullptr || *value == '\0') return;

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

// The present instant and its calendar fields. The calendar is the civil one
// with every fourth year a leap year, which is exact from 1901 to 28 February
// 2100.
#include "display/clock.h"

#include <algorithm>
#include <cstring>

#include "display/zone_offsets.h"

namespace {

const std::int64_t kSecondsPerDay = 86400;
// 1901-01-01 and 2100-02-28 23:59:59, the ends of the four-year rule. The
// saver's instants end with 2099 in UTC; local fields of its last hours lie
// up to a day later in zones east of Greenwich, in January 2100, which the
// rule still counts right.
const UtcSeconds kEarliest = -2177452800LL;
const UtcSeconds kLatest = 4107542399LL;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The Sunday on or before 0-based day d of a common year, made leap-aware
// and counted as a day of the given year (year field, years since 1900).
int ChangeoverSunday(int yearField, int d) {
  if (yearField % 4 == 0) d += 1;
  const long days = 365L * (yearField - 70) + FloorDiv(yearField - 1, 4) + d - 13;
  const int weekday = static_cast<int>(((days % 7) + 7) % 7);
  return d - weekday;
}

// Daylight time begins on `startDay` (at 2:00 standard time) and ends on
// `endDay` (at 1:00 standard time, which is 2:00 daylight time).
BOOL InStartMonth(const TimeFields& f, int startDay) {
  const int sunday = ChangeoverSunday(f.year, startDay);
  return f.yearday > sunday || (f.yearday == sunday && f.hour >= 2);
}

BOOL InEndMonth(const TimeFields& f, int endDay) {
  const int sunday = ChangeoverSunday(f.year, endDay);
  return f.yearday < sunday || (f.yearday == sunday && f.hour == 0);
}

// Until 2006: first Sunday of April (last Sunday before 1987) to the last
// Sunday of October.
BOOL RuleOf1967(const TimeFields& f) {
  if (f.month < 3 || f.month > 9) return FALSE;
  if (f.month > 3 && f.month < 9) return TRUE;
  if (f.month == 3) return InStartMonth(f, f.year > 86 ? 96 : 119);  // 7 or 30 April
  return InEndMonth(f, 303);                                         // 31 October
}

// From 2007: second Sunday of March to the first Sunday of November.
BOOL RuleOf2007(const TimeFields& f) {
  if (f.month < 2 || f.month > 10) return FALSE;
  if (f.month > 2 && f.month < 10) return TRUE;
  if (f.month == 2) return InStartMonth(f, 72);  // 14 March
  return InEndMonth(f, 310);                     // 7 November
}

}  // namespace

BOOL IsDaylightTime(const TimeFields& f) {
  if (f.year < 67) return FALSE;
  return f.year >= 107 ? RuleOf2007(f) : RuleOf1967(f);
}

namespace {

// Days from 1970-01-01 to a date (month 1-12).
std::int64_t DaysSince1970(std::int64_t year, int month, int day) {
  static const int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int m = (month >= 1 && month <= 12) ? month - 1 : 0;
  std::int64_t yearday = kMonthStart[m] + day - 1;
  if (m >= 2 && year % 4 == 0) yearday += 1;
  return 3652 + 365 * (year - 1980) + FloorDiv(year - 1980 + 3, 4) + yearday;
}

// The name the text line shows for host zones, from the last conversion.
char LocalAbbreviation[LUM_ZONE_ABBREVIATION_SIZE] = "UTC";

bool UsesZoneInfo() { return TimeZoneSource == kZoneFromTzForm || TimeZoneSource == kZoneDefault; }

TimeFields TzFormLocalFields(UtcSeconds t) {
  const UtcSeconds local = t - ZoneInfo.offset;
  TimeFields f = ToUtcFields(local);
  if (ZoneInfo.daylight && IsDaylightTime(f)) {
    f = ToUtcFields(local + 3600);
    f.daylight = 1;
  }
  return f;
}

}  // namespace

UtcSeconds CurrentUtcSeconds() {
  EnsureTimeZone();
  SYSTEMTIME now;
  GetSystemTime(&now);
  const std::int64_t days = DaysSince1970(now.wYear, now.wMonth, now.wDay);
  return ((days * 24 + now.wHour) * 60 + now.wMinute) * 60 + now.wSecond;
}

TimeFields ToUtcFields(UtcSeconds t) {
  if (t < kEarliest) t = kEarliest;
  if (t > kLatest) t = kLatest;

  const std::int64_t days = FloorDiv(t, kSecondsPerDay);
  const std::int64_t rest = t - days * kSecondsPerDay;

  TimeFields f{};
  f.second = static_cast<SHORT>(rest % 60);
  f.minute = static_cast<SHORT>((rest / 60) % 60);
  f.hour = static_cast<SHORT>(rest / 3600);
  f.weekday = static_cast<SHORT>(((days + 4) % 7 + 7) % 7);

  // Count in four-year cycles from 1 January 1969, the start of a cycle
  // whose fourth year (1972) is the leap year.
  const std::int64_t fromCycleStart = days + 365;
  const std::int64_t cycles = FloorDiv(fromCycleStart, 1461);
  std::int64_t dayInCycle = fromCycleStart - cycles * 1461;
  int yearInCycle = 0;
  while (yearInCycle < 3 && dayInCycle >= 365) {
    dayInCycle -= 365;
    ++yearInCycle;
  }
  const std::int64_t year = 1969 + cycles * 4 + yearInCycle;
  const bool leap = (yearInCycle == 3);
  f.year = static_cast<SHORT>(year - 1900);
  f.yearday = static_cast<SHORT>(dayInCycle);

  static const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  std::int64_t dayInYear = dayInCycle;
  for (; month < 11; ++month) {
    const int length = kMonthLength[month] + ((month == 1 && leap) ? 1 : 0);
    if (dayInYear < length) break;
    dayInYear -= length;
  }
  f.month = static_cast<SHORT>(month);
  f.day = static_cast<SHORT>(dayInYear + 1);
  f.daylight = 0;
  return f;
}

namespace {

// Local fields of t and how far they lie behind UTC, in seconds.
struct LocalReading {
  TimeFields fields;
  LONG bias;
};

LocalReading ReadLocal(UtcSeconds t) {
  EnsureTimeZone();
  if (UsesZoneInfo()) {
    const TimeFields f = TzFormLocalFields(t);
    return {f, ZoneInfo.offset - (f.daylight ? 3600 : 0)};
  }
  if (TimeZoneSource == kZoneUtcFallback) return {ToUtcFields(t), 0};
  const LUMZONEOFFSET zone = HostZoneOffsetAt(t);
  std::memcpy(LocalAbbreviation, zone.abbreviation, sizeof LocalAbbreviation);
  TimeFields f = ToUtcFields(t - zone.bias);
  f.daylight = zone.daylight ? 1 : 0;
  return {f, zone.bias};
}

}  // namespace

TimeFields ToLocalFields(UtcSeconds t) { return ReadLocal(t).fields; }

ZoneFacts ZoneFactsAt(UtcSeconds t) {
  const LocalReading reading = ReadLocal(t);
  const TimeFields& local = reading.fields;
  ZoneFacts facts{};
  facts.utcOffset = -reading.bias;
  facts.daylight = local.daylight != 0;
  const char* name = ZoneNameOf(local);
  const std::size_t n = std::min(std::strlen(name), sizeof facts.abbreviation - 1);
  std::memcpy(facts.abbreviation, name, n);
  return facts;
}

const char* ZoneNameOf(const TimeFields& local) {
  if (UsesZoneInfo()) return local.daylight ? ZoneInfo.daylightName : ZoneInfo.standardName;
  if (TimeZoneSource == kZoneUtcFallback) return "UTC";
  return LocalAbbreviation;
}

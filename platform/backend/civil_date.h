// Dates of the proleptic Gregorian calendar as counts of days from
// 1970-01-01 (negative before it), both ways, for every clock that turns a
// count of seconds or milliseconds into a date: the host's UTC clock, the
// headless backend's virtual one, and the tools' instants.
#pragma once

#include <cstdint>

namespace lum::platform {

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// A month or day outside its range counts on from the date's year and
// month, as a calendar's pages do: month 13 is January of the next year,
// day 0 the last day of the month before, day 32 of January 1 February.
std::int64_t days_from_civil(const CivilDate& date);

CivilDate civil_from_days(std::int64_t days);

// 0 = Sunday; 1970-01-01 was a Thursday.
int weekday_from_days(std::int64_t days);

// A count of `unit`s from 1970-01-01T00:00 (seconds, milliseconds) in
// whole days, seconds or whatever `per` units make, and the units left
// over (0 to per - 1): rounded down, so that an instant before 1970 falls
// in its own day, not the one after.
struct WholeAndRest {
  std::int64_t whole = 0;
  std::int64_t rest = 0;
};
WholeAndRest split_down(std::int64_t count, std::int64_t per);

}  // namespace lum::platform

// Days from 1970-01-01 and the civil dates they fall on, both ways: the
// leap days of the 4-year rule, the centuries without one (1900, 2100) and
// the 400th years with one (1600, 2000), days before 1970, months and days
// beyond their range, and every day from 1960 to 2101 against a calendar
// counted page by page.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "platform/backend/civil_date.h"

namespace lum::platform {
// Checks the conversions between dates and day numbers from three sides: fixed dates with known
// answers, dates with months and days out of range, and a day-by-day walk beside a simple calendar
// kept here. The walk's calendar uses none of the tested functions to move on, so an error that
// both directions share still shows. A last test covers the rounding of negative counts. PrintTo
// stands in CivilDate's own namespace because GoogleTest finds it there by argument-dependent
// lookup and can then show dates readably in failures.
void PrintTo(const CivilDate& d, std::ostream* out) { *out << d.year << '-' << d.month << '-' << d.day; }
}  // namespace lum::platform

namespace lum::test {
namespace {

using platform::CivilDate;

struct DateCase {
  const char* what;
  CivilDate date;
  // Counted from 1970-01-01 as day 0, negative before it.
  std::int64_t days;
  int weekday;  // 0 = Sunday
};

// Leap rules are tested by neighbouring rows: 2000-02-29 and 03-01 are 11016 and 11017, while
// 2100-02-28 and 03-01 follow directly as 47540 and 47541. 1980-01-01 is 10 * 365 plus the leap
// days of 1972 and 1976, 3652.
const DateCase kDates[] = {
    {"the first day", {1970, 1, 1}, 0, 4},
    {"the day before", {1969, 12, 31}, -1, 3},
    {"1972's leap day", {1972, 2, 29}, 789, 2},
    {"the day after 1972's leap day", {1972, 3, 1}, 790, 3},
    {"the Windows clock's first day", {1980, 1, 1}, 3652, 2},
    {"the last day of 1999", {1999, 12, 31}, 10956, 5},
    {"2000's leap day, a 400th year", {2000, 2, 29}, 11016, 2},
    {"the day after 2000's leap day", {2000, 3, 1}, 11017, 3},
    {"the 32-bit end", {2038, 1, 19}, 24855, 2},
    {"2100's last day of February", {2100, 2, 28}, 47540, 0},
    {"the day after it, 2100 having no leap day", {2100, 3, 1}, 47541, 1},
    {"the last day of 2100", {2100, 12, 31}, 47846, 5},
    {"the first day of 2101", {2101, 1, 1}, 47847, 6},
    {"1900's last day of February", {1900, 2, 28}, -25509, 3},
    {"the day after it, 1900 having no leap day", {1900, 3, 1}, -25508, 4},
    {"1600's leap day", {1600, 2, 29}, -135081, 2},
    {"the first day of year 1", {1, 1, 1}, -719162, 1},
    {"the last day of 9999", {9999, 12, 31}, 2932896, 5},
};

TEST(CivilDate, DaysAndDatesAgreeBothWays) {
  for (const DateCase& c : kDates) {
    EXPECT_EQ(platform::days_from_civil(c.date), c.days) << c.what;
    EXPECT_EQ(platform::civil_from_days(c.days), c.date) << c.what << ", day " << c.days;
    EXPECT_EQ(platform::weekday_from_days(c.days), c.weekday) << c.what << ", day " << c.days;
  }
}

// Excess months carry into the year and excess days into the months. Month 0 is the December
// before, so month -11 of 2000 is January 1999; day 0 is the last day of the month before. Both
// sides go through days_from_civil, which the table above ties to fixed numbers.
TEST(CivilDate, MonthsAndDaysBeyondTheirRangeCountOn) {
  const struct {
    const char* what;
    CivilDate given;
    CivilDate counted;
  } cases[] = {
      {"month 13", {1999, 13, 1}, {2000, 1, 1}},
      {"month 14, in a leap year", {1999, 14, 29}, {2000, 2, 29}},
      {"month 0", {2000, 0, 31}, {1999, 12, 31}},
      {"month -11", {2000, -11, 1}, {1999, 1, 1}},
      {"month 25", {2000, 25, 1}, {2002, 1, 1}},
      {"day 0", {2000, 3, 0}, {2000, 2, 29}},
      {"day 32 of January", {2100, 1, 32}, {2100, 2, 1}},
      {"day 29 of February 2100", {2100, 2, 29}, {2100, 3, 1}},
      {"day 366 of a leap year", {2000, 1, 366}, {2000, 12, 31}},
      {"day -1", {1970, 1, -1}, {1969, 12, 30}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::days_from_civil(c.given), platform::days_from_civil(c.counted)) << c.what;
  }
}

// The calendar as its pages turn: 31, 28 or 29, 31, 30, ... days.
bool is_leap_year(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month must be 1 to 12, as it indexes the table directly; next_page keeps to that.
int days_in_month(std::int64_t year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

// Works on its own copy and carries only as far as needed: 2100-02-28 becomes 03-01, since day 29
// exceeds 28, and 1999-12-31 runs through both carries to 2000-01-01.
CivilDate next_page(CivilDate d) {
  if (++d.day <= days_in_month(d.year, d.month)) return d;
  d.day = 1;
  if (++d.month <= 12) return d;
  d.month = 1;
  ++d.year;
  return d;
}

TEST(CivilDate, EveryDayFrom1960To2101IsTheNextPage) {
  const CivilDate first{1960, 1, 1};
  std::int64_t day = platform::days_from_civil(first);
  // Ten years of 365 days plus the leap days of 1960, 1964 and 1968 make 3653 days before day 0.
  ASSERT_EQ(day, -3653);
  int weekday = platform::weekday_from_days(day);
  ASSERT_EQ(weekday, 5) << "1960-01-01 was a Friday";
  int leap_days = 0;
  // Date, day number and weekday must advance together, or every later comparison is off. The
  // assertions stop at the first mismatch instead of reporting each day after it.
  for (CivilDate date = first; date.year <= 2101; date = next_page(date), ++day, weekday = (weekday + 1) % 7) {
    ASSERT_EQ(platform::civil_from_days(day), date) << "day " << day;
    ASSERT_EQ(platform::days_from_civil(date), day) << "date " << ::testing::PrintToString(date);
    ASSERT_EQ(platform::weekday_from_days(day), weekday) << "day " << day;
    if (date.month == 2 && date.day == 29) ++leap_days;
  }
  EXPECT_EQ(leap_days, 35) << "every fourth year from 1960 to 2096, and none in 2100";
}

// The quotient rounds down, so the rest is never negative: -1 second is day -1 with 86399 left,
// because -86400 + 86399 = -1. Plain C++ division rounds toward zero and would give 0 and -1.
TEST(CivilDate, CountsSplitDownToTheirOwnDay) {
  const struct {
    std::int64_t count, per, whole, rest;
  } cases[] = {
      {0, 86400, 0, 0},          {86399, 86400, 0, 86399}, {86400, 86400, 1, 0},
      {-1, 86400, -1, 86399},    {-86400, 86400, -1, 0},   {-86401, 86400, -2, 86399},
      {1999, 1000, 1, 999},      {-1, 1000, -1, 999},      {-1000, 1000, -1, 0},
  };
  for (const auto& c : cases) {
    const platform::WholeAndRest r = platform::split_down(c.count, c.per);
    EXPECT_EQ(r.whole, c.whole) << c.count << " in " << c.per << "s";
    EXPECT_EQ(r.rest, c.rest) << c.count << " in " << c.per << "s";
  }
}

}  // namespace
}  // namespace lum::test

/*
 * Converts between dates and day counts by working in 400-year eras whose years begin on 1 March.
 * Both directions shift by the same epoch offset, so each undoes the other for a date within its
 * ranges. Division rounds down throughout, which keeps remainders non-negative before 1970 too.
 */
#include "platform/backend/civil_date.h"

namespace lum::platform {
namespace {

// Rounded towards minus infinity, for counts before 1970 and months
// before January.
std::int64_t floor_divide(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The calendar repeats every 400 years, an era of 146097 days. Its years
// are counted from 1 March, so that the leap day ends a year; 0000-03-01
// is 719468 days before 1970-01-01.
constexpr std::int64_t kDaysPerEra = 146097;
constexpr std::int64_t kEraStartBefore1970 = 719468;

}  // namespace

std::int64_t days_from_civil(const CivilDate& date) {
  // Month 13 carries one year and becomes 1; month 0 carries -1 and becomes 12.
  const std::int64_t years_on = floor_divide(date.month - 1, 12);
  const std::int64_t month = date.month - years_on * 12;  // 1-12
  const std::int64_t year = date.year + years_on - (month <= 2 ? 1 : 0);
  const std::int64_t era = floor_divide(year, 400);
  const std::int64_t year_of_era = year - era * 400;
  // Days before the month, counted from March: March 0, April 31, May 61, February 337.
  const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * kDaysPerEra + day_of_era - kEraStartBefore1970 + (date.day - 1);
}

CivilDate civil_from_days(std::int64_t days) {
  const std::int64_t z = days + kEraStartBefore1970;
  const std::int64_t era = floor_divide(z, kDaysPerEra);
  const std::int64_t day_of_era = z - era * kDaysPerEra;
  // Takes the leap days out before dividing by 365. Without the last term, day 146096, the era's
  // closing 29 February, would give year 400 instead of 399.
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  date.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

int weekday_from_days(std::int64_t days) {
  // Day 0 gives 4, Thursday; day -5 gives -1, which the rounding down turns into 6, Saturday.
  const std::int64_t from_a_sunday = days + 4;
  return static_cast<int>(from_a_sunday - floor_divide(from_a_sunday, 7) * 7);
}

WholeAndRest split_down(std::int64_t count, std::int64_t per) {
  const std::int64_t whole = floor_divide(count, per);
  return {whole, count - whole * per};
}

}  // namespace lum::platform

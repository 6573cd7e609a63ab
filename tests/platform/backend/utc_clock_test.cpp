// The host's UTC clock, counted from the clock's seconds without the C
// library (which would read TZ first): each instant's date, time and
// weekday as the library's own UTC conversion gives them, across leap
// days, centuries, the 32-bit end and either side of 1970.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "platform/backend/backend.h"

namespace lum::test {
namespace {

void ExpectAsTheLibrarySays(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm f{};
  ASSERT_NE(gmtime_r(&t, &f), nullptr) << seconds;
  const platform::WallClockReading r = platform::utc_reading(seconds, 42);
  EXPECT_EQ(r.year, f.tm_year + 1900) << "second " << seconds;
  EXPECT_EQ(r.month, f.tm_mon + 1) << "second " << seconds;
  EXPECT_EQ(r.day, f.tm_mday) << "second " << seconds;
  EXPECT_EQ(r.hour, f.tm_hour) << "second " << seconds;
  EXPECT_EQ(r.minute, f.tm_min) << "second " << seconds;
  EXPECT_EQ(r.second, f.tm_sec) << "second " << seconds;
  EXPECT_EQ(r.weekday, f.tm_wday) << "second " << seconds;
  EXPECT_EQ(r.hundredths, 42) << "second " << seconds;
}

TEST(UtcReading, IsTheLibrarysUtcAtEveryKindOfInstant) {
  const std::vector<std::int64_t> instants = {
      0,             -1,          -86400,       -86401,      68169600,     // 1972-02-29
      951782399,     951782400,   951868799,    978307200,   // 2000-02-28, -29, 2001-01-01
      1709251199,    1709251200,  2147483647,   2147483648,  4102444800,   // 2100-01-01, no leap day
      4107542400,    253402300799, -2208988800, -62135596800, -12219292800,  // 1900, year 1, 1582
  };
  for (std::int64_t s : instants) ExpectAsTheLibrarySays(s);
  std::mt19937_64 random(20260102);
  std::uniform_int_distribution<std::int64_t> any(-62135596800, 253402300799);
  for (int i = 0; i < 100000; ++i) ExpectAsTheLibrarySays(any(random));
}

TEST(UtcReading, TheHostsClockReadsNowInUtc) {
  platform::Backend host;
  // The same clock as the reading's: time() reads a coarser one, which
  // can still show the last second when the fine clock shows the next.
  const auto seconds_now = [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
  };
  const std::time_t before = seconds_now();
  const platform::WallClockReading r = host.read_utc_clock();
  const std::time_t after = seconds_now();
  const platform::WallClockReading first = platform::utc_reading(before, r.hundredths);
  const platform::WallClockReading last = platform::utc_reading(after, r.hundredths);
  const auto key = [](const platform::WallClockReading& w) {
    return ((((std::int64_t{w.year} * 13 + w.month) * 32 + w.day) * 24 + w.hour) * 60 + w.minute) * 60 + w.second;
  };
  EXPECT_GE(key(r), key(first));
  EXPECT_LE(key(r), key(last));
}

}  // namespace
}  // namespace lum::test

// The headless backend's clocks: the tick count and the wall clock both
// follow the virtual clock, which the test and the program's waits move.
#include <gtest/gtest.h>

#include "platform/headless/headless_session.h"
#include "win16.h"
#include "tests/support/case_name.h"

namespace lum::test {
namespace {

using platform::WallClockReading;
using platform::headless::add_milliseconds;
using platform::headless::HeadlessOptions;
using platform::headless::HeadlessSession;

// Checks date arithmetic and the session's virtual clock. A table feeds add_milliseconds a start
// and a count of milliseconds and compares the fields of the result; the other tests build a
// HeadlessSession, move its clock by advance or by a wait, and read the effect back through the
// session or the Windows calls. Readings are listed as year, month, day, hour, minute, second,
// hundredths and weekday, with Sunday as 0.
struct WallCase {
  const char* name;
  WallClockReading start;
  std::uint64_t ms;
  WallClockReading want;
};

class WallClock : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallClock, MovesWithTheVirtualClock) {
  const WallCase& c = GetParam();
  const WallClockReading r = add_milliseconds(c.start, c.ms);
  EXPECT_EQ(r.year, c.want.year) << c.name;
  EXPECT_EQ(r.month, c.want.month) << c.name;
  EXPECT_EQ(r.day, c.want.day) << c.name;
  EXPECT_EQ(r.hour, c.want.hour) << c.name;
  EXPECT_EQ(r.minute, c.want.minute) << c.name;
  EXPECT_EQ(r.second, c.want.second) << c.name;
  EXPECT_EQ(r.hundredths, c.want.hundredths) << c.name;
  EXPECT_EQ(r.weekday, c.want.weekday) << c.name;
}

// Adding 1234 ms gives 1 second and 23 hundredths; the last 4 ms are too small to show. 2100
// divides by 100 but not by 400, so 28 February is followed by 1 March.
INSTANTIATE_TEST_SUITE_P(
    Table, WallClock,
    ::testing::Values(
        WallCase{"no time", {2024, 6, 21, 12, 0, 0, 0, 5}, 0, {2024, 6, 21, 12, 0, 0, 0, 5}},
        WallCase{"hundredths", {2024, 6, 21, 12, 0, 0, 0, 5}, 1234, {2024, 6, 21, 12, 0, 1, 23, 5}},
        WallCase{"past midnight", {2024, 6, 21, 23, 59, 59, 0, 5}, 1000, {2024, 6, 22, 0, 0, 0, 0, 6}},
        WallCase{"into a leap day", {2024, 2, 28, 23, 0, 0, 0, 3}, 3600000, {2024, 2, 29, 0, 0, 0, 0, 4}},
        WallCase{"past a year's end", {1999, 12, 31, 23, 59, 59, 50, 5}, 500, {2000, 1, 1, 0, 0, 0, 0, 6}},
        WallCase{"no leap day in 2100", {2100, 2, 28, 12, 0, 0, 0, 0}, 86400000, {2100, 3, 1, 12, 0, 0, 0, 1}}),
                         lum::test::ByCaseName{});

TEST(HeadlessClock, TickCountAndSystemTimeFollowTheVirtualClock) {
  HeadlessOptions options;
  options.start_tick_ms = 5000;
  options.start_wall_clock = {2026, 12, 31, 23, 59, 58, 0, 4};
  HeadlessSession session(options);
  EXPECT_EQ(GetTickCount(), 5000u);
  // 2.5 seconds from Thursday 23:59:58 reach half a second into Friday 1 January 2027, so every
  // larger field has to carry.
  session->advance(2500);
  EXPECT_EQ(GetTickCount(), 7500u);
  SYSTEMTIME time{};
  GetSystemTime(&time);
  EXPECT_EQ(time.wYear, 2027);
  EXPECT_EQ(time.wMonth, 1);
  EXPECT_EQ(time.wDay, 1);
  EXPECT_EQ(time.wDayOfWeek, 5);
  EXPECT_EQ(time.wHour, 0);
  EXPECT_EQ(time.wSecond, 0);
  EXPECT_EQ(time.wMilliseconds, 500);
}

TEST(HeadlessClock, AWaitJumpsToTheNextTimerButNotPastTheEndOfTheRun) {
  HeadlessSession session;
  EXPECT_TRUE(session->wait_for_input(400));
  EXPECT_EQ(session->now_ms(), 400u);
  // The run now ends at 400 + 100 = 500, so the next wait, which asks for 1400, stops there and
  // returns false.
  session->run_for(100);
  EXPECT_FALSE(session->wait_for_input(1000)) << "the timer lies beyond the run";
  EXPECT_EQ(session->now_ms(), 500u);
  session->run_without_end();
  // With neither a timeout nor scripted input the wait must return, or the test would hang.
  EXPECT_FALSE(session->wait_for_input(std::nullopt)) << "nothing can come";
}

TEST(HeadlessClock, ScriptedInputComesAtItsTime) {
  HeadlessSession session;
  session->key_down(VK_SPACE, 0, 250);
  EXPECT_FALSE(session->read_input().has_value()) << "not yet";
  // The key due at 250 cuts the wait of 1000 short.
  EXPECT_TRUE(session->wait_for_input(1000));
  EXPECT_EQ(session->now_ms(), 250u);
  auto e = session->read_input();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->virtual_key, VK_SPACE);
}

TEST(HeadlessScreen, IsMadeOfTheKindAsked) {
  HeadlessOptions options;
  options.screen = {100, 50, 4};
  HeadlessSession session(options);
  HDC dc = GetDC(nullptr);
  // Only the product is fixed: four bits may be one plane of four or four planes of one.
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 4);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 100);
  ReleaseDC(nullptr, dc);
}

}  // namespace
}  // namespace lum::test

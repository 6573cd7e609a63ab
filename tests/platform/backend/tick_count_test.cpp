// The tick count of the host's clock: milliseconds since the system
// started, as Windows counts them, and GetTickCount its low 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>

#include "platform/backend/backend.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::Backend;

// Seconds since the system started, as the kernel reports them.
double system_uptime_seconds() {
  std::ifstream uptime("/proc/uptime");
  double seconds = -1;
  uptime >> seconds;
  return seconds;
}

TEST(HostTickCount, CountsFromTheSystemsStart) {
  const double uptime = system_uptime_seconds();
  if (uptime < 0) GTEST_SKIP() << "/proc/uptime cannot be read here";
  Backend host;
  const double ticks = static_cast<double>(host.read_tick_ms()) / 1000.0;
  // /proc/uptime is given in hundredths and read a moment earlier.
  EXPECT_NEAR(ticks, uptime, 1.0) << "tick count " << ticks << " s, system up " << uptime << " s";
}

TEST(HostTickCount, IsTheSameForEveryCopyOfTheClock) {
  // Two programs started at different moments read one count, not each its
  // own from zero.
  Backend first;
  const std::uint64_t a = first.read_tick_ms();
  Backend second;
  const std::uint64_t b = second.read_tick_ms();
  EXPECT_LE(a, b);
  EXPECT_LT(b - a, 1000u);
}

// A clock standing at a given count.
class StandingClock : public Backend {
 public:
  explicit StandingClock(std::uint64_t ms) : ms_(ms) {}
  std::uint64_t read_tick_ms() override { return ms_; }

 private:
  std::uint64_t ms_;
};

TEST(GetTickCount, WrapsAtTwoToTheThirtySecond) {
  struct Case {
    std::uint64_t clock_ms;
    DWORD want;
  };
  const Case cases[] = {{0, 0},
                        {4294967295ull, 4294967295u},
                        {4294967296ull, 0},
                        {4294967296ull + 1234, 1234},
                        {3 * 4294967296ull + 7, 7}};
  for (const Case& c : cases) {
    auto previous = platform::install_backend(std::make_unique<StandingClock>(c.clock_ms));
    const DWORD got = GetTickCount();
    platform::install_backend(std::move(previous));
    EXPECT_EQ(got, c.want) << "clock at " << c.clock_ms << " ms";
  }
}

}  // namespace
}  // namespace lum::test

// Any TZ value gives a defined zone: no read past its end, no overflow.
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "display/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  value.erase(std::find(value.begin(), value.end(), '\0'), value.end());
  setenv("TZ", value.c_str(), 1);
  SetUpTimeZone();
  if (std::strlen(ZoneInfo.standardName) > 3 || std::strlen(ZoneInfo.daylightName) > 3) std::abort();
  // The zone must convert instants without fault across the calendar.
  const TimeFields f = ToLocalFields(1700000000);
  if (f.month < 0 || f.month > 11 || f.day < 1 || f.day > 31) std::abort();
  return 0;
}

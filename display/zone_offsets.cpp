// A minute is kept when the zone is the same at its first and last second;
// a minute in which the zone changes (at a whole minute for every modern
// zone, at odd seconds for some of the old local mean times) is asked about
// second by second.
#include "display/zone_offsets.h"

#include <cstring>

namespace {

struct KeptMinute {
  bool valid;
  UtcSeconds minute;
  LUMZONEOFFSET offset;
};

KeptMinute Kept = {false, 0, {0, FALSE, ""}};

LUMZONEOFFSET AskHost(UtcSeconds t) {
  LUMZONEOFFSET offset;
  LumGetTimeZoneOffset(t, &offset);
  offset.abbreviation[LUM_ZONE_ABBREVIATION_SIZE - 1] = '\0';
  return offset;
}

bool Same(const LUMZONEOFFSET& a, const LUMZONEOFFSET& b) {
  return a.bias == b.bias && a.daylight == b.daylight && std::strcmp(a.abbreviation, b.abbreviation) == 0;
}

UtcSeconds MinuteOf(UtcSeconds t) { return (t >= 0 ? t : t - 59) / 60; }

}  // namespace

LUMZONEOFFSET HostZoneOffsetAt(UtcSeconds t) {
  const UtcSeconds minute = MinuteOf(t);
  if (Kept.valid && Kept.minute == minute) return Kept.offset;
  const LUMZONEOFFSET first = AskHost(minute * 60);
  const LUMZONEOFFSET last = AskHost(minute * 60 + 59);
  if (!Same(first, last)) return AskHost(t);
  Kept = KeptMinute{true, minute, first};
  return first;
}

void ForgetZoneOffsets() { Kept.valid = false; }

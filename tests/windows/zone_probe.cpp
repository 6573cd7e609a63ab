// The saver's zone as the Windows build sees it, under Wine: the zone's
// source and name, and the local time and zone name that the text line
// shows for the present instant, for tests/windows/saver_zone.sh to set
// beside lumsnap's reading of the database zone at the same instant.
#include <cstdio>

#include "display/clock.h"
#include "win16.h"

int main() {
  SetUpTimeZone();
  const UtcSeconds now = CurrentUtcSeconds();
  const TimeFields local = ToLocalFields(now);
  const ZoneFacts facts = ZoneFactsAt(now);
  std::printf("utc=%lld source=%d name=%s local=%02d:%02d:%02d zone=%s offset=%ld daylight=%d\n",
              static_cast<long long>(now), static_cast<int>(TimeZoneSource), TimeZoneName, local.hour, local.minute,
              local.second, ZoneNameOf(local), static_cast<long>(facts.utcOffset), facts.daylight ? 1 : 0);
  return 0;
}

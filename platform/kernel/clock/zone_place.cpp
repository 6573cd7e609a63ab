// The zone's place from the database's own tables, read when asked: the
// saver asks once per window, and the tables are a few dozen kilobytes.
#include <optional>

#include "platform/kernel/clock/host_zone.h"
#include "platform/kernel/clock/zone_tables.h"
#include "win16.h"

BOOL LumGetTimeZonePlace(double* latitude, double* longitude) {
  const std::string& zone = lum::platform::chosen_database_zone();
  if (zone.empty()) return FALSE;
  const std::optional<lum::platform::ZonePlace> place =
      lum::platform::find_zone_place(lum::platform::zone_database_folder(), zone);
  if (!place) return FALSE;
  if (latitude != nullptr) *latitude = place->latitude;
  if (longitude != nullptr) *longitude = place->longitude;
  return TRUE;
}

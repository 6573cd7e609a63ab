// The places the time-zone database names its zones for: zone1970.tab and
// zone.tab give each zone the coordinates of its principal city, and the
// database's links (tzdata.zi's "L" lines, or the backward file's "Link"
// lines) lead an old or merged name to the zone that now keeps its rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lum::platform {

struct ZonePlace {
  double latitude;   // degrees north
  double longitude;  // degrees east
};

// The place of ISO 6709 coordinates as the tables write them:
// +-DDMM+-DDDMM or +-DDMMSS+-DDDMMSS. Nothing for any other text, or for
// minutes or seconds of 60 and more, or degrees out of range.
std::optional<ZonePlace> parse_zone_coordinates(std::string_view text);

// The place of the zone named `zone` ("Europe/Berlin") in the database in
// `folder`: from zone1970.tab, else zone.tab, else through the links to the
// zone they lead to. Lines that are not a table row are skipped.
std::optional<ZonePlace> find_zone_place(const std::string& folder, const std::string& zone);

}  // namespace lum::platform

/*
 * Builds JSON text by hand from the globals the last frame left behind, such as LastFrame,
 * Placement, MoonIcon, SunMark and LastPlaceDay. frame_facts_json puts the object together in a
 * fixed order, and the helpers hand it pieces of text to append. Apart from the twilight bands and
 * the zone's facts, which are worked out on demand, values are copied out as they stand, so a call
 * has to come after the frame it describes and before the next one changes those globals.
 */
#include "tools/lumsnap/snapshot_json.h"

#include <cstdio>
#include <string>

#include "astro/julian_date.h"
#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/my_place.h"
#include "display/monitor_frames.h"
#include "display/saver_window.h"
#include "display/settings.h"
#include "display/text_line.h"
#include "render/moon_icon.h"
#include "render/shading.h"
#include "render/sky_options.h"
#include "render/sun_mark.h"
#include "render/twilight.h"
#include "tools/lumsnap/json_text.h"
#include "tools/lumsnap/snapshot_options.h"

namespace lum::snapshot {

namespace {

// Seventeen significant digits let a reader get back exactly the same double; 0.1 comes out as
// 0.10000000000000001.
std::string number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// When the picture was taken and when the map it shows was computed: the
// text line is drawn every second, the map only when the minute changes.
std::string picture_moments_json(std::int64_t shown_utc, std::int64_t map_utc) {
  // Begins with a comma, so it can only be appended after a member that is already written.
  return ",\"utc\":" + json_string(utc_text(shown_utc)) + ",\"map_utc\":" + json_string(utc_text(map_utc));
}

// The hemisphere the Moon was drawn as seen from, and, when its lit side
// follows the sky's bright limb, that limb's position angle.
std::string moon_view_json() {
  // The limb angle is left out, not written as null, when the icon is not turned, so a reader has
  // to look at "turned" first.
  std::string j = std::string(",\"view\":\"") + (MoonIcon.south ? "south" : "north") + "\"";
  j += std::string(",\"turned\":") + (MoonIcon.turned ? "true" : "false");
  if (MoonIcon.turned) j += ",\"limb_angle\":" + number(MoonIcon.limbAngle);
  return j;
}

// Where the Sun mark stands: the screen pixel under its centre, and the
// point under the Sun it marks.
std::string sun_mark_json() {
  // The position is written even when the mark is off the screen; "drawn" tells the two cases
  // apart.
  return ",\"sun_mark\":{\"x\":" + std::to_string(SunMark.column) + ",\"y\":" + std::to_string(SunMark.row) +
         ",\"latitude\":" + number(SunMark.latitude) + ",\"longitude\":" + number(SunMark.longitude) +
         ",\"drawn\":" + (SunMark.onScreen ? "true" : "false") + "}";
}

// These words are part of the JSON that readers match on, so a changed string changes the output
// format.
const char* sun_day_name(SunDayKind kind) {
  switch (kind) {
    case kSunRisesAndSets: return "rises and sets";
    case kSunRisesOnly: return "rises only";
    case kSunSetsOnly: return "sets only";
    case kSunUpAllDay: return "polar day";
    case kSunDownAllDay: return "polar night";
  }
  // Reached only by a value that is none of the cases above; the switch has no default, which lets
  // a compiler warn when a new kind is not handled.
  return "unknown";
}

// json_string adds the quotes itself, so null comes out bare. When `given` is false, t is not
// looked at.
std::string instant_or_null(bool given, std::int64_t t) { return given ? json_string(utc_text(t)) : "null"; }

// The user's place and its day, as the last full frame drew them; null when
// no place is known.
std::string my_place_json() {
  const PlaceDayFacts& p = LastPlaceDay;
  // The bare word null becomes the whole value of "my_place", since the caller writes the key.
  if (!p.shown) return "null";
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", p.year, p.month, p.day);
  // The box and the mark are in the saver's own pixels, not multiplied by the scale. The line goes
  // through json_string because it is free text, while the source and the kind of day are fixed
  // words that need no escaping.
  return "{\"latitude\":" + number(p.latitude) + ",\"longitude\":" + number(p.longitude) +
         ",\"source\":\"" + (p.fromZone ? "zone" : "settings") + "\",\"x\":" + std::to_string(p.markX) +
         ",\"y\":" + std::to_string(p.markY) + ",\"date\":\"" + date + "\",\"day_start\":" +
         json_string(utc_text(p.dayStart)) + ",\"day_end\":" + json_string(utc_text(p.dayEnd)) + ",\"sun\":\"" +
         sun_day_name(p.sun.kind) + "\",\"sunrise\":" + instant_or_null(p.sun.rises, p.sunrise) +
         ",\"sunset\":" + instant_or_null(p.sun.sets, p.sunset) +
         ",\"day_length\":" + std::to_string(p.daylightSeconds) + ",\"line\":" + json_string(p.line) +
         ",\"line_drawn\":" + (p.lineDrawn ? "true" : "false") + ",\"line_box\":{\"left\":" +
         std::to_string(p.lineBox.left) + ",\"top\":" + std::to_string(p.lineBox.top) +
         ",\"right\":" + std::to_string(p.lineBox.right) + ",\"bottom\":" + std::to_string(p.lineBox.bottom) +
         "}}";
}

// The twilight band of each pixel asked for, as the shading computes it for
// the frame's Sun: null for a pixel off the map.
std::string band_facts_json(const std::vector<Options::Pixel>& pixels, int scale) {
  // The map's box is in the saver's pixels and the pixels asked for are in the picture's, so each
  // is divided by the scale before the box's corner is taken off. At scale 2 with the map's left
  // edge at 10, picture column 401 is saver column 200 and map column 190.
  const RECT map = ShadedMapExtent(Placement);
  std::string j = ",\"bands\":[";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int x = pixels[i].x / scale - map.left;
    const int y = pixels[i].y / scale - map.top;
    const int columns = map.right - map.left;
    const int rows = map.bottom - map.top;
    // Right and bottom lie one past the map, so a map 500 wide has columns 0 to 499.
    const bool inside = x >= 0 && y >= 0 && x < columns && y < rows;
    if (i > 0) j += ",";
    j += "{\"x\":" + std::to_string(pixels[i].x) + ",\"y\":" + std::to_string(pixels[i].y) + ",\"band\":";
    // The band is computed only for a pixel inside, so TwilightBandAt never gets a column or row
    // beyond the map. The "x" and "y" beside it repeat the picture's pixel as it was asked for.
    j += inside ? json_string(TwilightBandName(TwilightBandAt(ShadingSun, columns, rows, x, y))) : "null";
    j += "}";
  }
  return j + "]";
}

}  // namespace

// Returns a whole object with no key or leading comma, so it can stand as a value. Offset,
// daylight time and abbreviation belong to the instant t; the name and source come from globals
// and do not depend on it.
std::string zone_facts_json(std::int64_t t) {
  const ZoneFacts z = ZoneFactsAt(t);
  return "{\"name\":" + json_string(TimeZoneName) + ",\"source\":\"" + ZoneSourceName(TimeZoneSource) +
         "\",\"utc_offset\":" + std::to_string(z.utcOffset) + ",\"daylight\":" + (z.daylight ? "true" : "false") +
         ",\"abbreviation\":" + json_string(z.abbreviation) + "}";
}

// Optional facts are left out when their option is off, so a missing "my_place" means it was not
// asked for, and null means no place is known.
std::string frame_facts_json(int index, const std::string& path, std::int64_t shown_utc, const Options& options,
                             int scale) {
  const FrameFacts& f = LastFrame;
  std::string j = "{\"index\":" + std::to_string(index) + ",\"path\":" + json_file_name(path);
  j += picture_moments_json(shown_utc, f.utc);
  j += ",\"jd\":" + number(f.julianDate);
  j += ",\"sun\":{\"ra\":" + number(f.sunRightAscension) + ",\"dec\":" + number(f.sunDeclination) + "}";
  j += ",\"gmst\":" + number(f.siderealTime);
  j += ",\"grid\":{\"cols\":" + std::to_string(f.gridColumns) + ",\"rows\":" + std::to_string(f.gridRows) + "}";
  j += ",\"noon_column\":" + std::to_string(f.noonColumn);
  j += ",\"placement\":{\"left\":" + std::to_string(Placement.left) + ",\"top\":" + std::to_string(Placement.top) +
       ",\"right\":" + std::to_string(Placement.right) + ",\"bottom\":" + std::to_string(Placement.bottom) + "}";
  // The extent is derived from Placement and written apart from it, as the box the map was drawn
  // in.
  const RECT drawn = ShadedMapExtent(Placement);
  j += ",\"map\":{\"left\":" + std::to_string(drawn.left) + ",\"top\":" + std::to_string(drawn.top) +
       ",\"right\":" + std::to_string(drawn.right) + ",\"bottom\":" + std::to_string(drawn.bottom) + "}";
  j += ",\"terminator\":[";
  // The null test sits in the loop's condition, so a frame without a terminator gives an empty
  // array.
  for (int row = 0; f.terminator != nullptr && row < f.gridRows; ++row) {
    if (row > 0) j += ",";
    j += std::to_string(f.terminator[row]);
  }
  j += "]";
  if (Settings.ShowMoon) {
    j += ",\"moon\":{\"longitude\":" + number(MoonIcon.longitude) + ",\"latitude\":" + number(MoonIcon.latitude) +
         ",\"ra\":" + number(MoonIcon.rightAscension) + ",\"dec\":" + number(MoonIcon.declination) +
         ",\"phase\":" + number(MoonIcon.phase) + ",\"x\":" + std::to_string(MoonIcon.x) +
         ",\"y\":" + std::to_string(MoonIcon.y) + moon_view_json() + "}";
  }
  if (SkyView.SunMark) j += sun_mark_json();
  if (SkyView.MyPlace) j += ",\"my_place\":" + my_place_json();
  if (!options.band_at.empty()) j += band_facts_json(options.band_at, scale);
  // Uses the instant the map was computed for, not the one the text line shows.
  j += ",\"zone\":" + zone_facts_json(f.utc);
  j += ",\"text_line\":" + json_string(DrawnTextLine);
  // The brace closes the object, so text from monitors_json has to go in ahead of it to become a
  // member.
  j += ",\"display_class\":" + std::to_string(DisplayClass) + "}";
  return j;
}

namespace {

// Multiplying all four edges keeps right and bottom one past the box: 0 to 512 at scale 2 becomes
// 0 to 1024.
std::string box_json(const RECT& r, int scale) {
  return "{\"left\":" + std::to_string(r.left * scale) + ",\"top\":" + std::to_string(r.top * scale) +
         ",\"right\":" + std::to_string(r.right * scale) + ",\"bottom\":" + std::to_string(r.bottom * scale) + "}";
}

}  // namespace

// Each map's box comes from that monitor's own placement, not from the global Placement that
// frame_facts_json reads.
std::string monitors_json(int scale) {
  std::string j = ",\"monitors\":[";
  const int count = MonitorFrameCount(SaverWindow);
  for (int i = 0; i < count; ++i) {
    if (i > 0) j += ",";
    j += "{\"area\":" + box_json(MonitorFrameArea(i), scale) + ",\"map\":" +
         box_json(ShadedMapExtent(MonitorFramePlacement(i)), scale) + "}";
  }
  return j + "]";
}

}  // namespace lum::snapshot

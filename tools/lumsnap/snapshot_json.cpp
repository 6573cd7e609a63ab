#include "tools/lumsnap/snapshot_json.h"

#include <cstdio>
#include <string>

#include "astro/julian_date.h"
#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "display/settings.h"
#include "display/text_line.h"
#include "render/moon_icon.h"
#include "render/shading.h"
#include "render/twilight.h"
#include "tools/lumsnap/json_text.h"

namespace lum::snapshot {

namespace {

std::string number(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string utc_text(std::int64_t t) {
  const TimeFields f = ToUtcFields(t);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year + 1900, f.month + 1, f.day, f.hour,
                f.minute, f.second);
  return buffer;
}

// When the picture was taken and when the map it shows was computed: the
// text line is drawn every second, the map only when the minute changes.
std::string picture_moments_json(std::int64_t shown_utc, std::int64_t map_utc) {
  return ",\"utc\":" + json_string(utc_text(shown_utc)) + ",\"map_utc\":" + json_string(utc_text(map_utc));
}

// The twilight band of each pixel asked for, as the shading computes it for
// the frame's Sun: null for a pixel off the map.
std::string band_facts_json(const std::vector<Options::Pixel>& pixels, int scale) {
  const RECT map = ShadedMapExtent(Placement);
  std::string j = ",\"bands\":[";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const int x = pixels[i].x / scale - map.left;
    const int y = pixels[i].y / scale - map.top;
    const int columns = map.right - map.left;
    const int rows = map.bottom - map.top;
    const bool inside = x >= 0 && y >= 0 && x < columns && y < rows;
    if (i > 0) j += ",";
    j += "{\"x\":" + std::to_string(pixels[i].x) + ",\"y\":" + std::to_string(pixels[i].y) + ",\"band\":";
    j += inside ? json_string(TwilightBandName(TwilightBandAt(ShadingSun, columns, rows, x, y))) : "null";
    j += "}";
  }
  return j + "]";
}

}  // namespace

std::string zone_facts_json(std::int64_t t) {
  const ZoneFacts z = ZoneFactsAt(t);
  return "{\"name\":" + json_string(TimeZoneName) + ",\"source\":\"" + ZoneSourceName(TimeZoneSource) +
         "\",\"utc_offset\":" + std::to_string(z.utcOffset) + ",\"daylight\":" + (z.daylight ? "true" : "false") +
         ",\"abbreviation\":" + json_string(z.abbreviation) + "}";
}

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
  const RECT drawn = ShadedMapExtent(Placement);
  j += ",\"map\":{\"left\":" + std::to_string(drawn.left) + ",\"top\":" + std::to_string(drawn.top) +
       ",\"right\":" + std::to_string(drawn.right) + ",\"bottom\":" + std::to_string(drawn.bottom) + "}";
  j += ",\"terminator\":[";
  for (int row = 0; f.terminator != nullptr && row < f.gridRows; ++row) {
    if (row > 0) j += ",";
    j += std::to_string(f.terminator[row]);
  }
  j += "]";
  if (Settings.ShowMoon) {
    j += ",\"moon\":{\"longitude\":" + number(MoonIcon.longitude) + ",\"latitude\":" + number(MoonIcon.latitude) +
         ",\"ra\":" + number(MoonIcon.rightAscension) + ",\"dec\":" + number(MoonIcon.declination) +
         ",\"phase\":" + number(MoonIcon.phase) + ",\"x\":" + std::to_string(MoonIcon.x) +
         ",\"y\":" + std::to_string(MoonIcon.y) + "}";
  }
  if (!options.band_at.empty()) j += band_facts_json(options.band_at, scale);
  j += ",\"zone\":" + zone_facts_json(f.utc);
  j += ",\"text_line\":" + json_string(DrawnTextLine);
  j += ",\"display_class\":" + std::to_string(DisplayClass) + "}";
  return j;
}

}  // namespace lum::snapshot

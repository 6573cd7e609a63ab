// The facts behind a picture as one line of JSON.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lumsnap/snapshot_options.h"

namespace lum::snapshot {

// Reads the frame composer's and the Moon icon's state after a frame.
// `shown_utc` is the moment the picture shows (its text line's second); the
// map's facts are those of the last full frame, which may be older.
// `options` say which facts were asked for besides (--band-at), `scale` how
// many of the picture's pixels each pixel of the saver's screen covers.
std::string frame_facts_json(int index, const std::string& path, std::int64_t shown_utc, const Options& options,
                             int scale);

// Each monitor's part of the picture and the box its map was drawn in, in
// pixels of the picture (`scale` of them for each of the saver's), as
// ,"monitors":[...] to follow the frame's facts.
std::string monitors_json(int scale);

// The zone in force at the UTC instant t: its name (the TZ value or the
// computer zone's), where it comes from ("tz" for the time-zone notice's
// form, "database", "rules", "system", "default" or "utc-fallback"), its
// offset east of UTC in seconds, daylight time, and its abbreviation.
std::string zone_facts_json(std::int64_t t);

}  // namespace lum::snapshot

/*
 * Turns two environment values into checked settings, then settles the scale for a particular
 * display. Parsing stops at the first bad value and returns an error without settings. A scale
 * left unset stays empty until the display's height is known; either way the result is lowered
 * until the needed area fits.
 */
#include "platform/backend/desktop_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lum::platform {

namespace {

// A whole decimal number with nothing around it.
std::optional<int> whole_number(std::string_view text) {
  // Four digits at most, so the value cannot overflow an int; leading zeros pass, and "0008" reads
  // as 8.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool unset(const char* value) { return value == nullptr || *value == '\0'; }

}  // namespace

ParsedSettings parse_desktop_settings(const char* depth, const char* scale) {
  DesktopSettings s;
  if (!unset(depth)) {
    const std::optional<int> d = whole_number(depth);
    if (!d || (*d != 1 && *d != 4 && *d != 8 && *d != 32))
      return {std::nullopt, std::string("LUMATERRA_DEPTH must be 1, 4, 8 or 32, not \"") + depth + "\""};
    s.depth = *d;
  }
  if (!unset(scale)) {
    const std::optional<int> k = whole_number(scale);
    if (!k || *k < 1 || *k > kMaxScale)
      return {std::nullopt, std::string("LUMATERRA_SCALE must be a whole number from 1 to ") +
                                std::to_string(kMaxScale) + ", not \"" + scale + "\""};
    s.scale = *k;
  }
  return {s, {}};
}

ParsedSettings read_desktop_settings() {
  return parse_desktop_settings(std::getenv("LUMATERRA_DEPTH"), std::getenv("LUMATERRA_SCALE"));
}

int choose_scale(int height) { return std::clamp(height / 1080, 1, kMaxScale); }

int scale_that_fits(int wanted, int width, int height, int need_width, int need_height) {
  // Stops at 1 even when that does not fit. For 640 by 480 on 3840 by 2160, a wanted 8 drops to 4,
  // since 5 needs 2400 lines.
  int scale = std::clamp(wanted, 1, kMaxScale);
  while (scale > 1 && (need_width * scale > width || need_height * scale > height)) --scale;
  return scale;
}

int scale_for_display(const DesktopSettings& settings, int width, int height, int need_width, int need_height) {
  const int wanted = settings.scale.value_or(choose_scale(height));
  const int scale = scale_that_fits(wanted, width, height, need_width, need_height);
  // Reports only a lowered scale, whether it was set or chosen from the height.
  if (scale < wanted) {
    std::fprintf(stderr, "lumaterra: at scale %d the picture does not fit the %d by %d display; using scale %d\n",
                 wanted, width, height, scale);
  }
  return scale;
}

}  // namespace lum::platform

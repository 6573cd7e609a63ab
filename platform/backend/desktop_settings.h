// How the platform's screen sits on a desktop: its kind (bits per pixel)
// and the whole number of physical pixels each logical pixel takes, read
// from the environment. Every program that shows the screen on a desktop
// reads them: lumsave through SDL or headless, the xscreensaver hack in its
// X window.
//
//   LUMATERRA_DEPTH  1, 4, 8 or 32; 8 (256 colours with a palette) when unset
//   LUMATERRA_SCALE  1 to 8; when unset, chosen from the display's height
#pragma once

#include <optional>
#include <string>

namespace lum::platform {

struct DesktopSettings {
  int depth = 8;
  std::optional<int> scale;  // none: choose_scale decides
};

// The settings from the two variables' values (nullptr: unset), or a
// message naming the variable and what it may hold. An empty value counts
// as unset.
struct ParsedSettings {
  std::optional<DesktopSettings> settings;
  std::string error;
};
ParsedSettings parse_desktop_settings(const char* depth, const char* scale);
ParsedSettings read_desktop_settings();  // from the process environment

// The scale for a display of `height` physical lines: text of the system
// font stays readable at about one logical pixel per physical pixel up to
// 1080 lines and two on a 4K display: the number of whole 1080-line
// heights, never below 1 (1080 -> 1, 1440 -> 1, 2160 -> 2, 4320 -> 4).
int choose_scale(int height);

constexpr int kMaxScale = 8;

// What must fit on the display at the scale: the settings dialog's 640 by
// 480 screen in a window; over the whole display the saver, whose map
// shrinks with the screen but whose password prompt (some 260 by 150
// pixels) and line of text (some 230 wide) do not: 320 by 200.
constexpr int kSaverWidth = 320;
constexpr int kSaverHeight = 200;

// The largest scale up to `wanted` at which `need_width` by `need_height`
// logical pixels fit a display of `width` by `height`; 1 when none does.
int scale_that_fits(int wanted, int width, int height, int need_width, int need_height);

// The scale the settings ask for (or choose_scale's for the display),
// lowered with one line on standard error until need_width by need_height
// logical pixels fit a display of `width` by `height`.
int scale_for_display(const DesktopSettings& settings, int width, int height, int need_width, int need_height);

}  // namespace lum::platform

// lumsnap's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/main/sky_flags.h"

namespace lum::snapshot {

// One monitor of the screen, in pixels of the picture.
struct MonitorBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Options {
  std::int64_t at = 0;          // UTC seconds of the first full frame
  bool at_given = false;        // false: the present moment
  int width = 1024;
  int height = 768;
  bool size_given = false;
  std::vector<MonitorBox> monitors;  // none: the screen is one monitor
  int depth = 8;                // 1, 4, 8 or 32 bits per pixel
  std::uint32_t seed = 0;       // the tick count the saver seeds its placements with
  std::optional<int> scale;     // physical pixels per pixel of the saver; none: LUMATERRA_SCALE or by height
  int frames = 1;
  int every = 60;               // seconds between pictures of a sequence
  std::string out = "lumaterra.png";
  bool json = false;
  desktop::SkyFlags sky;       // the sky options given, over control.ini's
  // --band-at X,Y: pixels of the picture whose twilight band --json reports.
  struct Pixel {
    int x = 0;
    int y = 0;
  };
  std::vector<Pixel> band_at;
  bool help = false;
  bool version = false;
};

// The options of `args` (without the program name), or a message that names
// the bad option or value.
struct Parsed {
  std::optional<Options> options;
  std::string error;
};
Parsed parse_options(const std::vector<std::string>& args);

// "WxH+X+Y[,WxH+X+Y...]" as monitors, each at least 64 by 64 and within
// 8192 by 8192, at most 16; none when the text is not such a list.
std::optional<std::vector<MonitorBox>> parse_monitors(const std::string& text);

// "YYYY-MM-DDTHH:MM[:SS][Z]" (a blank may stand for the T) as UTC seconds.
std::optional<std::int64_t> parse_utc(const std::string& text);

// The file name of picture `index` of `count`: the pattern itself for a
// single picture; otherwise a "%d"-style field in the pattern (e.g.
// "frame-%03d.png", a width of up to three digits) takes the index, or
// "-<index>" goes before the extension.
std::string picture_name(const std::string& pattern, int index, int count);

// False when a picture of the `count` of the pattern would have a name
// longer than a file system takes; two pictures never share a name.
bool names_are_distinct(const std::string& pattern, int count);

// The last instant a picture may show: the end of 2099 in UTC. Beyond it
// the calendar's every fourth year is no longer a leap year; local dates in
// zones east of Greenwich reach into January 2100, which still counts right.
inline constexpr std::int64_t kLastInstant = 4102444799LL;  // 2099-12-31T23:59:59Z

// An instant as "YYYY-MM-DDTHH:MM:SSZ" (proleptic Gregorian calendar).
std::string utc_text(std::int64_t t);

// Empty when every picture of the sequence that starts at `at` lies within
// the range; else a message that names the last picture's instant.
std::string sequence_past_the_range(std::int64_t at, int frames, int every);

inline constexpr std::size_t kLongestFileName = 255;
inline constexpr long long kLongestEvery = 86400LL * 366;  // a leap year

// The whole --help text.
std::string usage_text();

}  // namespace lum::snapshot

/*
 * Turns lumsnap's arguments into Options, and holds the conversions for instants and picture names
 * that go with them. parse_options walks the arguments once, hands each value to a small parser
 * that refuses anything malformed, and stops at the first error with a message. Checks that
 * involve several options wait until the walk is over, so the order of the options does not matter
 * to them. Those checks share utc_text and picture_name with the code that reports and names the
 * pictures.
 */
#include "tools/lumsnap/snapshot_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/backend/civil_date.h"
#include "platform/backend/desktop_settings.h"

namespace lum::snapshot {

namespace {

// The limits and defaults are spelled out here as plain text, so a change to a range in
// parse_options or a default in Options has to be repeated here by hand.
const char kUsageHead[] =
    "usage: lumsnap [options]\n"
    "\n"
    "Runs the Lumaterra saver window on a screen in memory under a virtual clock\n"
    "and writes what the screen shows as PNG. The start-up delay runs as it does\n"
    "on a real screen (the start-up sign, the time-zone notice when TZ is not\n"
    "set and the computer has no zone), with the clock started that much earlier,\n"
    "so that the first full frame is computed for the --at instant exactly; that\n"
    "frame is the first picture. TZ (or the computer's own zone), control.ini and\n"
    "win.ini apply as they do for the saver.\n"
    "\n"
    "  --at TIME        the instant of the first frame, UTC, as 2026-12-21T12:00:00Z,\n"
    "                   from 1980 to 2099 (default: now); the last picture of a\n"
    "                   sequence is no later than 2099-12-31T23:59:59Z\n"
    "  --size WxH       screen size in pixels, each from 64 to 8192\n"
    "                   (default 1024x768)\n"
    "  --monitors LIST  the monitors the screen spans, as WxH+X+Y separated by\n"
    "                   commas, e.g. 1920x1080+0+0,1280x1024+1920+0; each shows\n"
    "                   a map of its own (default: the screen is one monitor;\n"
    "                   without --size the screen just holds them all)\n"
    "  --depth BITS     1, 4, 8 or 32 bits per pixel (default 8)\n"
    "  --seed N         the tick count the placements are seeded from, 0 to\n"
    "                   4294967295, of which the saver's random numbers use the\n"
    "                   low 16 bits (default 0)\n"
    "  --scale N        pixels of the picture across and down for each pixel of\n"
    "                   the saver, 1 to 8, as on a desktop (default\n"
    "                   LUMATERRA_SCALE, else 1 up to 2159 lines, 2 at 2160...)\n"
    "  --frames N       pictures to write, 1 to 100000 (default 1)\n"
    "  --every SECONDS  time between pictures, 1 to 31622400 (default 60)\n"
    "  --out FILE       the picture, or a pattern such as frame-%02d.png for a\n"
    "                   sequence (default lumaterra.png)\n"
    "  --json           print the facts behind each picture as JSON lines\n"
    "  --band-at X,Y    with --json, the twilight band (day, civil, nautical,\n"
    "                   astronomical or night) of pixel X,Y of the picture, as\n"
    "                   the map shows it with Twilight=1; may be repeated\n";

// Kept apart from the head so that usage_text can put the sky options between the two.
const char kUsageTail[] =
    "  -h, --help       this text\n"
    "  -V, --version    the version\n"
    "\n"
    "Exit codes: 0 done, 1 a picture could not be made or written, 2 a wrong\n"
    "command line or a sequence that would end past 2099. See lumsnap(1).\n";

}  // namespace

// The 2 and 19 match the columns where option names and their descriptions start in the text
// above, which keeps the sky options in line with the rest.
std::string usage_text() {
  return std::string(kUsageHead) + "\nThe sky beyond the saver's own map (each off unless given or set in\ncontrol.ini):\n" +
         desktop::sky_flags_help(2, 19) + "\n" + kUsageTail;
}

namespace {

// The whole text has to be a number: "12x" stops short of the end, and an empty text, a leading
// blank or a plus sign is refused by from_chars, as is a number too large for long long. `value`
// is left alone on failure.
bool parse_int(const std::string& text, long long low, long long high, long long& value) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || v < low || v > high) return false;
  value = v;
  return true;
}

// Splits at the first x, so in "64x64x64" the height part is "64x64", which parse_int refuses.
// Width and height are written only once both are good.
bool parse_size(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  if (!parse_int(text.substr(0, x), 64, 8192, w) || !parse_int(text.substr(x + 1), 64, 8192, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// "WxH+X+Y" as a monitor within the largest screen.
std::optional<MonitorBox> parse_monitor(const std::string& text) {
  const auto plus = text.find('+');
  // Without a first plus, npos is passed on as it is; npos + 1 would wrap to 0 and search from the
  // start.
  const auto second = plus == std::string::npos ? plus : text.find('+', plus + 1);
  if (plus == std::string::npos || second == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  long long left = 0, top = 0;
  // In "1280x1024+1920+0" the pluses are at 9 and 14, which gives the size, 1920 and 0. An offset
  // may be at most 8128, where the smallest monitor of 64 still fits. The sums come last because
  // they need the parsed values, and they catch a larger monitor that reaches past 8192.
  if (!parse_size(text.substr(0, plus), w, h) ||
      !parse_int(text.substr(plus + 1, second - plus - 1), 0, 8192 - 64, left) ||
      !parse_int(text.substr(second + 1), 0, 8192 - 64, top) || left + w > 8192 || top + h > 8192) {
    return std::nullopt;
  }
  return MonitorBox{static_cast<int>(left), static_cast<int>(top), w, h};
}

// The picture's size is not checked here, since --size or --monitors may still follow; a pixel off
// the map is reported as null by band_facts_json.
bool parse_pixel(const std::string& text, Options::Pixel& pixel) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  long long x = 0, y = 0;
  if (!parse_int(text.substr(0, comma), 0, 65535, x) || !parse_int(text.substr(comma + 1), 0, 65535, y)) return false;
  pixel = {static_cast<int>(x), static_cast<int>(y)};
  return true;
}

}  // namespace

std::optional<std::int64_t> parse_utc(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  char sep = 0;
  // The %n is not counted in sscanf's result, so six means every field up to the minutes was read.
  // `used` is then where the rest begins: 16 for "2026-12-21T12:00:00Z".
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &used) < 6) return std::nullopt;
  if (sep != 'T' && sep != 't' && sep != ' ') return std::nullopt;
  std::string rest = text.substr(static_cast<std::size_t>(used));
  // The seconds are optional and stay 0 when absent. In the example the rest is ":00Z", three
  // characters are read, and "Z" remains.
  if (!rest.empty() && rest[0] == ':') {
    int more = 0;
    if (std::sscanf(rest.c_str(), ":%2d%n", &s, &more) < 1) return std::nullopt;
    rest = rest.substr(static_cast<std::size_t>(more));
  }
  // No suffix at all also counts as UTC. Any other offset leaves text behind and is refused rather
  // than converted.
  if (rest == "Z" || rest == "z" || rest == "+00:00") rest.clear();
  if (!rest.empty()) return std::nullopt;
  // The month has to be checked before it is used as an index into kDays below.
  if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // Refuses days the month does not have: 29 February passes in 2028 but not in 2026.
  if (d > kDays[mo - 1] + ((mo == 2 && leap) ? 1 : 0)) return std::nullopt;
  return platform::days_from_civil({y, mo, d}) * 86400 + h * 3600 + mi * 60 + s;
}

std::string utc_text(std::int64_t t) {
  // Splits into whole days and the seconds left in the day. For kLastInstant that is day 47481 and
  // 86399 seconds, which gives 23:59:59.
  const platform::WholeAndRest days = platform::split_down(t, 86400);
  const platform::CivilDate date = platform::civil_from_days(days.whole);
  const long long rest = days.rest;
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lldZ", static_cast<long long>(date.year),
                date.month, date.day, rest / 3600, rest / 60 % 60, rest % 60);
  return text;
}

std::string sequence_past_the_range(std::int64_t at, int frames, int every) {
  // The first picture is at `at` itself, so three pictures 60 seconds apart end 120 seconds later.
  // The cast comes before the product because the largest allowed values, 99999 times 31622400, do
  // not fit in 32 bits.
  const std::int64_t last = at + static_cast<std::int64_t>(frames - 1) * every;
  if (last <= kLastInstant) return "";
  return "--frames " + std::to_string(frames) + " --every " + std::to_string(every) + " from " + utc_text(at) +
         " would end at " + utc_text(last) + ", past the last instant lumsnap shows, " + utc_text(kLastInstant);
}

std::string picture_name(const std::string& pattern, int index, int count) {
  // A single picture keeps its pattern untouched, even a "%02d" in it.
  if (count <= 1) return pattern;
  const auto percent = pattern.find('%');
  // Only the first percent sign is considered; later ones are copied as plain text.
  if (percent != std::string::npos) {
    std::size_t i = percent + 1;
    std::string field = "%";
    while (i < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i])) != 0) field += pattern[i++];
    // The field counts its percent sign, so a size of 4 means three digits. Only a percent sign,
    // digits and a d ever reach snprintf as its format, which matches the one int passed; anything
    // else in the pattern stays out of it.
    if (i < pattern.size() && pattern[i] == 'd' && field.size() <= 4) {
      field += 'd';
      // A width of up to three digits: at most 999 characters and a sign.
      char number[1024];
      std::snprintf(number, sizeof number, field.c_str(), index);
      // "frame-%02d.png" with index 7 gives "frame-07.png".
      return pattern.substr(0, percent) + number + pattern.substr(i + 1);
    }
  }
  // Also reached when the percent sign does not start a usable field. "lumaterra.png" with index 3
  // gives "lumaterra-3.png", and a pattern without a dot gets the index at its end.
  const auto dot = pattern.rfind('.');
  const std::string stem = dot == std::string::npos ? pattern : pattern.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : pattern.substr(dot);
  return stem + "-" + std::to_string(index) + ext;
}

// Different indices always give different names: the index is written in
// decimal, padded to one width, between the same two parts of the pattern
// (a single picture takes the pattern itself). Its length only grows with
// the index, so the last picture's name is the longest, and the only one to
// look at for a name too long.
bool names_are_distinct(const std::string& pattern, int count) {
  if (count < 1) return true;
  // Indices run from 0, so the last is count - 1.
  const std::string name = picture_name(pattern, count - 1, count);
  const std::size_t slash = name.rfind('/');
  // Only the part after the last slash is measured, as the limit is for one file name and not the
  // path: "out/frame-9.png" counts as 11 characters.
  return name.size() - (slash == std::string::npos ? 0 : slash + 1) <= kLongestFileName;
}

std::optional<std::vector<MonitorBox>> parse_monitors(const std::string& text) {
  std::vector<MonitorBox> monitors;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // An empty piece, from an empty text or a comma at either end, is refused by parse_monitor
    // like any other bad one.
    const auto m = parse_monitor(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    // Tested before the push, so sixteen monitors are accepted and a seventeenth makes the whole
    // list fail.
    if (!m || monitors.size() == 16) return std::nullopt;
    monitors.push_back(*m);
    if (comma == std::string::npos) return monitors;
    start = comma + 1;
  }
}

// A repeated option overwrites the earlier value, except --band-at, which adds a pixel each time.
// --help and --version only set a flag and do not end the walk, so a bad option elsewhere on the
// line is still an error.
Parsed parse_options(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances i, so the loop does not read the value as an option. It takes the next argument
    // whatever it looks like. At the end of the line it leaves `into` empty, and the messages
    // below then quote ''.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version" || a == "-V") {
      o.version = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--at") {
      if (!value(v)) return {std::nullopt, "--at needs an instant such as 2026-12-21T12:00:00Z"};
      const auto t = parse_utc(v);
      if (!t) return {std::nullopt, "--at: '" + v + "' is not a UTC instant from 1980 to 2099 such as 2026-12-21T12:00:00Z"};
      o.at = *t;
      o.at_given = true;
    } else if (a == "--size") {
      if (!value(v) || !parse_size(v, o.width, o.height)) {
        return {std::nullopt, "--size: '" + v + "' is not WIDTHxHEIGHT with each from 64 to 8192"};
      }
      o.size_given = true;
    } else if (a == "--monitors") {
      const auto m = value(v) ? parse_monitors(v) : std::nullopt;
      if (!m) {
        return {std::nullopt, "--monitors: '" + v +
                                  "' is not a list of up to 16 WIDTHxHEIGHT+X+Y, each from 64 by 64 within 8192 by 8192"};
      }
      o.monitors = *m;
    } else if (a == "--depth") {
      // The range alone would let through depths such as 16, hence the list of the four allowed.
      if (!value(v) || !parse_int(v, 1, 32, n) || (n != 1 && n != 4 && n != 8 && n != 32)) {
        return {std::nullopt, "--depth: '" + v + "' is not 1, 4, 8 or 32"};
      }
      o.depth = static_cast<int>(n);
    } else if (a == "--seed") {
      // The upper limit is the largest 32-bit unsigned number, so the cast below loses nothing.
      if (!value(v) || !parse_int(v, 0, 4294967295LL, n)) return {std::nullopt, "--seed: '" + v + "' is not a number from 0 to 4294967295"};
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--scale") {
      if (!value(v) || !parse_int(v, 1, platform::kMaxScale, n))
        return {std::nullopt, "--scale: '" + v + "' is not a whole number from 1 to " +
                                  std::to_string(platform::kMaxScale)};
      o.scale = static_cast<int>(n);
    } else if (a == "--frames") {
      if (!value(v) || !parse_int(v, 1, 100000, n)) return {std::nullopt, "--frames: '" + v + "' is not a number from 1 to 100000"};
      o.frames = static_cast<int>(n);
    } else if (a == "--every") {
      if (!value(v) || !parse_int(v, 1, kLongestEvery, n)) {
        return {std::nullopt, "--every: '" + v + "' is not a number of seconds from 1 to " + std::to_string(kLongestEvery)};
      }
      o.every = static_cast<int>(n);
    } else if (a == "--band-at") {
      Options::Pixel pixel;
      if (!value(v) || !parse_pixel(v, pixel)) {
        return {std::nullopt, "--band-at: '" + v + "' is not a pixel X,Y with each from 0 to 65535"};
      }
      o.band_at.push_back(pixel);
    } else if (a == "--out") {
      if (!value(v) || v.empty()) return {std::nullopt, "--out needs a file name"};
      o.out = v;
    } else if (const auto sky = a.rfind("--", 0) == 0 ? desktop::take_sky_flag(std::string_view(a).substr(2), args, i, o.sky)
                                                      : std::nullopt) {
      // No result means the argument is not a sky option, and it goes on to the unknown-option
      // branch. An empty string means it was taken, and a non-empty one is the error message.
      if (!sky->empty()) return {std::nullopt, *sky};
    } else {
      return {std::nullopt, "unknown option '" + a + "' (see --help)"};
    }
  }
  // The screen is measured from 0,0 to the furthest right and bottom edges: 1920x1080+0+0 with
  // 1280x1024+1920+0 needs 3200x1080. That becomes the size unless --size was given, which then
  // has to be large enough.
  if (!o.monitors.empty()) {
    int right = 0, bottom = 0;
    for (const MonitorBox& m : o.monitors) {
      right = std::max(right, m.x + m.width);
      bottom = std::max(bottom, m.y + m.height);
    }
    if (!o.size_given) {
      o.width = right;
      o.height = bottom;
    } else if (right > o.width || bottom > o.height) {
      return {std::nullopt, "--monitors: the monitors reach " + std::to_string(right) + "x" + std::to_string(bottom) +
                                ", past the " + std::to_string(o.width) + "x" + std::to_string(o.height) + " screen"};
    }
  }
  // Without --at the start is the present moment, which is not known here, so `at` still holds its
  // default and is not tested; run_snapshot reports that case.
  if (o.at_given) {
    const std::string past = sequence_past_the_range(o.at, o.frames, o.every);
    if (!past.empty()) return {std::nullopt, past};
  }
  // Has to wait for both --out and --frames, as the number of pictures decides how long the last
  // name is.
  if (!names_are_distinct(o.out, o.frames)) {
    return {std::nullopt, "--out: '" + o.out + "' gives two of the " + std::to_string(o.frames) +
                              " pictures the same name (or names too long)"};
  }
  return {o, ""};
}

}  // namespace lum::snapshot

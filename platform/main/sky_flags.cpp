/*
 * Turns the sky options of a command line into profile keys and values, then lays them over the
 * saver's settings. The parser is called once per option and appends what it accepts to the
 * caller's SkyFlags; nothing reaches the profile until the override step, which needs
 * SaverInstance to be set for its resource strings. The switch table feeds both the parser and the
 * help text.
 */
#include "platform/main/sky_flags.h"

#include "display/sky_settings.h"
#include "platform/kernel/profile/profile_overrides.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace lum::desktop {

namespace {

struct SwitchOption {
  const char* name;
  const char* key;
  const char* help;
};

const SwitchOption kSwitches[] = {
    {"twilight", "Twilight", "the three twilights between day and night"},
    {"sun-mark", "SunMark", "a mark on the point under the Sun"},
    {"my-place", "MyPlace", "your place marked, with its sunrise and sunset"},
};

// The position in this list is the value stored for MoonView, so "south" is kept as "1";
// reordering the names would change what each one selects.
const char* const kMoonViews[] = {"north", "south", "zone"};

std::optional<std::string> take_moon_view(const std::string& value, SkyFlags& flags) {
  for (std::size_t v = 0; v < std::size(kMoonViews); ++v) {
    if (value == kMoonViews[v]) {
      flags.values.emplace_back("MoonView", std::to_string(v));
      return "";
    }
  }
  return "--moon-view must be north, south or zone, not \"" + value + "\"";
}

// "LAT,LON" in decimal degrees, a blank allowed after the comma.
std::optional<std::string> take_place(const std::string& value, SkyFlags& flags) {
  const std::string bad = "--place must be LATITUDE,LONGITUDE in degrees such as 52.52,13.405 (north and east "
                          "positive), not \"" + value + "\"";
  const auto comma = value.find(',');
  if (comma == std::string::npos) return bad;
  const std::string latitude = value.substr(0, comma);
  std::string longitude = value.substr(comma + 1);
  // Just one blank is dropped: "52.52, 13.405" splits into "52.52" and " 13.405", which becomes
  // "13.405".
  if (!longitude.empty() && longitude[0] == ' ') longitude.erase(0, 1);
  double north = 0.0;
  double east = 0.0;
  // Both halves are checked before either is stored, so a bad pair adds nothing to the flags. The
  // parsed numbers are discarded; the profile gets the text as typed.
  if (!ParseDegrees(latitude.c_str(), 90.0, &north) || !ParseDegrees(longitude.c_str(), 180.0, &east)) return bad;
  flags.values.emplace_back("PlaceLatitude", latitude);
  flags.values.emplace_back("PlaceLongitude", longitude);
  return "";
}

}  // namespace

std::optional<std::string> take_sky_flag(std::string_view name, const std::vector<std::string>& arguments,
                                         std::size_t& i, SkyFlags& flags) {
  for (const SwitchOption& s : kSwitches) {
    if (name == s.name) {
      flags.values.emplace_back(s.key, "1");
      return "";
    }
  }
  const bool moon_view = name == "moon-view";
  const bool place = name == "place";
  if (!moon_view && !place) return std::nullopt;
  if (i + 1 >= arguments.size()) {
    return moon_view ? "--moon-view needs north, south or zone" : "--place needs LATITUDE,LONGITUDE such as 52.52,13.405";
  }
  // The index moves even when the value is then refused, leaving it on the value rather than the
  // option.
  const std::string& value = arguments[++i];
  return moon_view ? take_moon_view(value, flags) : take_place(value, flags);
}

void override_sky_settings(const SkyFlags& flags) {
  char profile[32];
  LoadString(SaverInstance, IDS_CONTROL_INI, profile, sizeof profile);
  char section[kSaverSectionSize];
  LoadString(SaverInstance, IDS_SAVER_SECTION, section, sizeof section);
  for (const auto& [key, value] : flags.values) lum::platform::override_profile_value(profile, section, key, value);
}

std::string sky_flags_help(std::size_t indent, std::size_t column) {
  const auto line = [&](const std::string& option, const std::string& text) {
    std::string l(indent, ' ');
    l += option;
    // With indent 2 and column 30, "--twilight" (10 characters) gets 18 blanks; an option reaching
    // the column still gets one, which also keeps the unsigned subtraction from wrapping.
    l += std::string(option.size() + indent < column ? column - option.size() - indent : 1, ' ');
    return l + text + "\n";
  };
  std::string help;
  for (const SwitchOption& s : kSwitches) help += line(std::string("--") + s.name, s.help);
  help += line("--moon-view VIEW", "the Moon as seen from the north (default), the south,");
  help += line("", "or the hemisphere of your time zone: north, south, zone");
  help += line("--place LAT,LON", "your place in degrees, north and east positive, as");
  help += line("", "52.52,13.405 (default: your time zone's own place)");
  return help;
}

}  // namespace lum::desktop
